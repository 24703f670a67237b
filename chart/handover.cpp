#include "chart/handover.h"

#include <charconv>
#include <cstdio>
#include <random>

#include "chart/figure_commands.h"
#include "chart/figure_dlg.h"
#include "chart/figure_registry.h"
#include "libs/platform/clipboard.h"

namespace chart {

namespace {

// Tells this process's records from those of another one running the same
// program, whose windows have numbers of their own.
const std::string& processTag() {
    static const std::string tag = [] {
        std::random_device device;
        const uint64_t value = (static_cast<uint64_t>(device()) << 32) ^ device();
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
        return std::string(buf);
    }();
    return tag;
}

}  // namespace

std::string handoverRecord(uint64_t figureId) { return processTag() + ":" + std::to_string(figureId); }

std::optional<uint64_t> parseHandoverRecord(std::string_view record) {
    const std::string& tag = processTag();
    if (record.size() <= tag.size() + 1 || record.substr(0, tag.size()) != tag || record[tag.size()] != ':')
        return std::nullopt;
    const char* first = record.data() + tag.size() + 1;
    const char* last = record.data() + record.size();
    uint64_t id = 0;
    auto [end, ec] = std::from_chars(first, last, id);
    if (ec != std::errc() || end != last) return std::nullopt;
    return id;
}

void OnPass(CFigureDlg& window) { plat::SetClipboardData(kHandoverMimeType, handoverRecord(window.figureId())); }

void OnMerge(CFigureDlg& window) {
    // Whatever does not name an open chart window ends the command quietly,
    // the chart unchanged.
    const std::optional<std::string> record = plat::GetClipboardData(kHandoverMimeType);
    const std::optional<uint64_t> id = record ? parseHandoverRecord(*record) : std::nullopt;
    CFigureDlg* source = id ? findFigure(*id) : nullptr;
    if (!source || !source->chart() || !window.chart()) return;
    // Counted once: merging a window into itself copies each series once.
    const int count = source->chart()->seriesCount();
    for (int i = 0; i < count; ++i) {
        if (!source->chart()->seriesActive(i)) continue;
        // A copy, since the source may be this window, whose series list
        // grows below.
        const Series s = source->model().series[static_cast<size_t>(i)];
        const int k = window.AddSeries(s.seriesClass);
        window.SetSeriesColor(k, s.colour);
        window.SetSeriesTitle(k, s.title.c_str());
        // A point the source does not draw stays undrawn, so a broken line
        // arrives broken.
        for (int64_t j = 0; j < s.count(); ++j) {
            const Point p = s.points[static_cast<size_t>(j)];
            if (s.isNull(j))
                window.AddNullXY(k, p.x, p.y);
            else
                window.AddXY(k, p.x, p.y);
        }
    }
}

}  // namespace chart
