/*
 * Turns a configuration sheet into gravity objects and runs them over data files, appending the
 * picked quantities to each row. The sheet's rows become GravityConfig records and the pick
 * dialog's texts become GravityPick records; runHeftmoor then makes one object per record and
 * keeps objects and sheet paired by index. The objects outlive a single input, so they are
 * restarted and configured again before each file. Column names and values are produced by the
 * same nesting, configurations outside and picks inside, and must stay that way to line up.
 */
#include "toolbox/compute/gravity.h"

#include <algorithm>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

// The template's header lines, each after the comment mark, and its two
// example configurations: a meter whose readings are already filtered (G1),
// and one with its own scale, base reading, height offset and negated
// height (G2). Written byte for byte: the column-name line is the third.
const char* const kTemplateHeader[] = {
    " 高度偏差指重力仪与高度测量点垂向距离,取向上为正;H模式仅用于正常场改正;Lat异常限值+-90度,限速36'/s;H异常限值+-15000m,限速100m/s.\r\n",
    " 配置名 重力列 纬度列 Ve列 Vn列 H列      ////        /==/    (mGal)       (mGal)     (m)       (s)     (0-否,1-是)  (0-不变,1-取负)    (0-否,1-是)   (0-否,1-是)    (0-水上,1-水下)  (0-o,1-rad)   (0-m/s,1-Kn)  (0-否,1-是)    (0-否,1-是)   (0-否,1-是)\r\n",
    " 配置名 重力列 纬度列 Ve列 Vn列 H列      标度        零位    基点值       测量值    高度偏差 采样周期    已滤波?        H取负?          高度改正?    垂向加速改正?     H模式          Lat单位       VeVn单位     Grav异常处理?  Lat异常处理?   H异常处理?\r\n",
};
// Each row holds 22 fields in the order readGravitySheet takes them: the name, five column
// numbers, six real values from scale to period, then ten switches and codes. In G2 field 13 is 0
// and field 14 is 1, so its readings are unfiltered and its height is negated.
const char kTemplateRows[] =
    "    G1     3       5    6    7    9        1.0        0.0     978000.0      123.0       0.0     1.0          1            0                    0           0               0               0            0            0               0               0      \r\n"
    "    G2     4       5    6    7    9   0.988812135     0.0     978000.0      10147.0   -15.0     1.0          0            1                    0           0               0               0            0            0               0               0      \r\n";

// Only the integer 1 sets a flag; a 2 in the sheet counts as no.
bool flag(IDataReader& reader, int field) { return tess::toInteger(reader.GetField(field)) == 1; }

// Serves column numbers as well as the mode and unit codes, which are kept as numbers and not
// reduced to a flag.
int integer(IDataReader& reader, int field) { return fieldIndex(tess::toInteger(reader.GetField(field))); }

}  // namespace

// Position is meaning: the n-th name is the quantity GetValue(n) returns. The first 15 are
// followed by 13 names ending in D, which repeat entries 3 to 15 in the same order, so a delayed
// quantity sits 13 further on: GFil is 3 and GFilD 16, Gabn is 15 and GabnD 28.
const char kGravityNameLine[] =
    "Gorg                   Gref     "
    "GFil     LatFil VeFil VnFil HFil Getvos       Gacc           Gnorm    Gh         Gsea      Gver      Gabs     Gabn     "
    "GFilD         LatFilD VeFilD VnFilD HFilD   GetvosD      GaccD               GnormD      GhD              GseaD           GverD       GabsD         GabnD         ";
// Parallel to the name line: 28 entries in the same order, none with a blank inside. Adding or
// moving a quantity means editing both lines together.
const char kGravityDescriptionLine[] =
    "原始重力(仅标度零位) 基点改正 "
    " 原始滤波 Lat    Ve    Vn    H    Etvos改正  垂向加速度修正  正常场  高度修正   水平面改正 垂向改正 绝对重力  重力异常  "
    " 原始滤波-延时 延时    延时   延时   延时  Etvos-延时 垂向加速度修正-延时   正常场-延时 高度修正-延时    水平改正-延时 垂向改正-延时 绝对重力-延时 重力异常-延时 ";

std::string gravityTemplate(char mark) {
    std::string text;
    // The mark goes before the header lines alone; the example rows stay unmarked so that they
    // read as data.
    for (const char* line : kTemplateHeader) text.append(1, mark).append(line);
    return text.append(kTemplateRows);
}

bool writeGravityTemplate(const Operation& op, IDataReader& chosen, const std::string& chosenPath) {
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(chosenPath, kGravityTemplateSuffix), {chosenPath})) return false;
    // Using the chosen file's own mark gives the template the same comment convention as the
    // user's data.
    out.write(gravityTemplate(chosen.GetMark()));
    return op.closeOutput(out);
}

bool readGravitySheet(const Operation& op, const std::string& path, std::vector<GravityConfig>& sheet) {
    ReaderHolder<IDataReader> reader(op.newReader());
    if (!reader || !reader->Open(path.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    // Cleared only once the file is open, so a failed open leaves the caller's sheet as it was. A
    // file without data rows succeeds with an empty sheet.
    sheet.clear();
    if (!reader->MoveFirst()) return true;
    IDataReader& r = *reader.get();
    do {
        // Fields are those of the row last split, so this must come before the GetField calls on
        // every pass.
        r.SplitLine();
        GravityConfig c;
        // From here the field numbers follow the template's columns; a change to either has to be
        // made in both.
        c.name = r.GetField(1);
        c.gravityColumn = integer(r, 2);
        c.latitudeColumn = integer(r, 3);
        c.eastColumn = integer(r, 4);
        c.northColumn = integer(r, 5);
        c.heightColumn = integer(r, 6);
        c.scale = fieldValue(r, 7);
        c.zero = fieldValue(r, 8);
        c.baseValue = fieldValue(r, 9);
        c.measuredValue = fieldValue(r, 10);
        c.heightOffset = fieldValue(r, 11);
        c.period = fieldValue(r, 12);
        c.filtered = flag(r, 13);
        c.negateHeight = flag(r, 14);
        c.heightCorrection = flag(r, 15);
        c.verticalCorrection = flag(r, 16);
        c.heightMode = integer(r, 17);
        c.latitudeUnit = integer(r, 18);
        c.speedUnit = integer(r, 19);
        c.gravityCheck = flag(r, 20);
        c.latitudeCheck = flag(r, 21);
        c.heightCheck = flag(r, 22);
        sheet.push_back(std::move(c));
    } while (r.MoveNext());
    return true;
}

// The names decide how many picks there are; sources and extra are matched to them by position. A
// source of "16" with a third text of "3" gives GetValue(16) written with 3 decimals, while a
// source of "-4" becomes index 0.
std::vector<GravityPick> gravityPicks(const ColumnPicks& picks) {
    // The other lists may be shorter than the names, so a missing entry is taken as empty text
    // instead of being read past the end.
    auto at = [](const std::vector<std::string>& texts, size_t i) { return i < texts.size() ? texts[i] : std::string(); };
    std::vector<GravityPick> out;
    for (size_t i = 0; i < picks.names.size(); ++i) {
        GravityPick p;
        p.name = picks.names[i];
        p.index = fieldIndex(std::max<int64_t>(tess::toInteger(at(picks.sources, i)), 0));
        p.decimals = std::max<int64_t>(tess::toInteger(at(picks.extra, i)), 0);
        out.push_back(std::move(p));
    }
    return out;
}

namespace {

// Restarts an object for a new file with the whole of its configuration;
// false when it refuses the filter.
bool configure(IGravity& g, const GravityConfig& c, const FilterChoice& filter) {
    // Reset comes first and every setting is given again after it, so nothing depends on what a
    // previous file left behind.
    g.Reset();
    // A refusal returns before the remaining settings are made, so the object must not be fed.
    if (!g.SetFilter(filter.type, filter.given(), filter.givenCount())) return false;
    g.SetFiltered(c.filtered);
    g.SetHeightMode(c.heightMode);
    g.SetScaleZero(c.scale, c.zero);
    g.SetBase(c.baseValue, c.measuredValue);
    g.SetOptions(c.negateHeight, c.heightCorrection, c.verticalCorrection, c.period, c.heightOffset);
    g.SetUnits(c.latitudeUnit, c.speedUnit);
    g.SetChecks(c.gravityCheck, c.latitudeCheck, c.heightCheck);
    return true;
}

}  // namespace

bool runHeftmoor(const GravityParams& p, tess::Feedback& feedback) {
    Operation op("Fun_Heftmoor", feedback);
    if (!op.bindPenwold()) return false;
    CreateGravFn create = bindCreateGrav(op);
    if (!create) return false;

    std::deque<ReaderHolder<IGravity>> objects;
    int64_t k = 0;
    // A default GravityConfig is enough while the objects are being made, since the filter is the
    // same for all of them; the sheet's own settings follow for each input.
    auto setFilter = [&](IGravity& g) { return configure(g, GravityConfig{}, p.filter); };
    if (!makeFilterObjects(op, create, p.sheet.size(), setFilter, objects, k)) return false;
    // With configurations G1 and G2 and picks Gabs and Gabn this builds " G1_Gabs G1_Gabn G2_Gabs
    // G2_Gabn".
    std::string names;
    for (const GravityConfig& c : p.sheet)
        for (const GravityPick& pick : p.picks) names.append(" ").append(c.name).append("_").append(pick.name);

    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        // Done for every input, not once, so that readings of one file do not run into the next.
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!configure(*objects[i].get(), p.sheet[i], p.filter)) {
                op.fail(kFilterRefusedText);
                return false;
            }
        }
        // Every object gets the same row but picks its own columns from it, so several meters
        // recorded in one file can be processed together. Rows come from the reader passed in as
        // b, which may be ahead of the row being written.
        auto feed = [&](IDataReader& b) {
            for (size_t i = 0; i < objects.size(); ++i) {
                const GravityConfig& c = p.sheet[i];
                objects[i]->Process(fieldValue(b, c.gravityColumn), fieldValue(b, c.latitudeColumn),
                                    fieldValue(b, c.eastColumn), fieldValue(b, c.northColumn),
                                    fieldValue(b, c.heightColumn));
            }
        };
        // Must visit objects and picks in the order names was built, or values would land under
        // the wrong headings.
        auto append = [&](std::string& line) {
            for (const ReaderHolder<IGravity>& g : objects)
                for (const GravityPick& pick : p.picks) appendValue(line, g->GetValue(pick.index), pick.decimals);
        };
        // k, set by makeFilterObjects, is the lead between the row fed and the row written.
        return writeRowsFedAhead(op, in, tess::outputPathFor(in.path, kGravitySuffix), names, k, feed, append);
    });
}

}  // namespace brackwell
