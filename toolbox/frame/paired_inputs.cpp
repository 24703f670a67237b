/*
 * Pairs the files named by two file rows and hands each opened pair to a callback. Two readers
 * stay on the chosen files for the whole walk and supply the list entries, while every pair gets
 * two fresh readers of its own. Failures met here are said through the Operation, and each one
 * ends the walk with false.
 */
#include "toolbox/frame/paired_inputs.h"

#include <exception>

#include "libs/common/export_guard.h"

namespace brackwell {
namespace {

bool openOrSay(Operation& op, ReaderHolder<IDataReader>& reader, const std::string& path, const char* text) {
    // An empty holder, when no reader could be made, takes the same path as a file that does not
    // open.
    if (reader && reader->Open(path.c_str())) return true;
    op.fail(text ? text : op.texts().openFailed);
    return false;
}

}  // namespace

bool forEachPair(Operation& op, const PairedRow& first, const PairedRow& second,
                 const std::function<bool(Input& first, Input& second)>& each, tess::ListEntryRule entryRule) {
    if (!op.bindPenwold()) return false;
    try {
        ReaderHolder<IDataReader> chosen1(op.newReader()), chosen2(op.newReader());
        if (!openOrSay(op, chosen1, first.path, first.openFailed)) return false;
        if (!openOrSay(op, chosen2, second.path, second.openFailed)) return false;

        const bool firstIsList = first.inputs == Inputs::List;
        const bool secondIsList = second.inputs == Inputs::List;
        if (firstIsList && !chosen1->MoveFirst()) return op.readsWhole();
        bool secondHasEntry = secondIsList && chosen2->MoveFirst();
        std::string secondPath = secondIsList ? std::string() : second.path;

        for (int64_t number = 1;; ++number) {
            const std::string firstPath =
                firstIsList ? tess::resolveListEntry(chosen1->GetLine(), first.path, entryRule) : first.path;
            // With three data files and the second list holding a, b, the pairs get a, b, b: after
            // b the flag is false and secondPath keeps its last value.
            if (secondHasEntry) {
                secondPath = tess::resolveListEntry(chosen2->GetLine(), second.path, entryRule);
                secondHasEntry = chosen2->MoveNext();
            }
            ReaderHolder<IDataReader> reader1(op.newReader()), reader2(op.newReader());
            if (!openOrSay(op, reader1, firstPath, nullptr) || !openOrSay(op, reader2, secondPath, nullptr))
                return false;
            Input in1{*reader1.get(), firstPath, number, firstIsList};
            Input in2{*reader2.get(), secondPath, number, secondIsList};
            // readsWhole must come after the callback, which does the reading it judges.
            if (!each(in1, in2) || !op.readsWhole()) return false;
            // A list read in part (memory ran out in the middle) names only
            // some of the pairs.
            if (!firstIsList || !chosen1->MoveNext()) return op.readsWhole();
        }
    } catch (...) {
        // Memory for a whole file, most of all: ends the walk with what ran out.
        op.failThrown();
        return false;
    }
}

}  // namespace brackwell
