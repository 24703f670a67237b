/*
 * Copies every step-th data row of each input to an output of its own, with the text of one column
 * added at the end. The export turns the answers of two pages into CopyParams and passes them to
 * runExampleCopy, which asks nothing and reports through the feedback it is given. The completion
 * text follows only when that returns true.
 */
#include "example_operation.h"

#include "libs/common/export_guard.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"

namespace example {

bool runExampleCopy(const CopyParams& params, tess::Feedback& feedback) {
    brackwell::Operation op("Fun_ExampleCopy", feedback);
    return op.forEachInput(params.path, params.inputs, [&](brackwell::Input& in) {
        tess::OutputFile out;
        if (!op.createOutput(out, tess::outputPathFor(in.path, kSuffix), {in.path})) return false;
        IDataReader& reader = in.reader;
        out.write(brackwell::extendedHeader(reader, " Copy"));
        int64_t row = 0;
        if (reader.MoveFirst()) {
            do {
                // Counting from 0 keeps the first row: step 3 copies rows 0, 3 and 6. The continue
                // still runs MoveNext in the loop's condition, so skipped rows are passed over.
                if (row++ % params.step != 0) continue;
                reader.SplitLine();
                std::string line = reader.GetLine();
                line.append(" ").append(reader.GetField(params.column));
                out.writeLine(line);
            } while (reader.MoveNext());
        }
        return op.closeOutput(out);
    });
}

}  // namespace example

// An export ends in the guard: nothing it throws leaves the library.
void Fun_ExampleCopy() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_ExampleCopy", feedback);
    brackwell::Page first;
    first.file("").row(2, brackwell::kFileTypeRow).row(5, "-1 列号 1").note("注:示例");
    if (!pages.ask(first)) return;
    brackwell::Page second;
    second.row(1, "1 间隔 1 2 5");
    if (!pages.ask(second)) return;

    example::CopyParams params;
    params.path = first.path();
    params.inputs = brackwell::inputsOfFileType(first.integer(2));
    params.column = static_cast<int>(first.integer(5));
    params.step = second.integer(1);
    // The core divides by the step to choose rows, so a typed 0 must not reach it; anything below
    // 1 copies each row. Other callers of the core have to keep to this themselves.
    if (params.step < 1) params.step = 1;
    if (example::runExampleCopy(params, feedback)) plat::MessageBox(example::kDoneText);
} catch (...) {
    tess::reportThrown();
}
