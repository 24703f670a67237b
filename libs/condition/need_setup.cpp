/*
 * Turns the flat values of either condition dialog into the condition that the row and value tests
 * read. The kind picks which of the many dialog fields are copied, and they share the few slots
 * i1, i2, d1, d2 and wholeNumber, so a slot has a meaning only together with the kind. Slots the
 * chosen kind doesn't use keep what an earlier take-over left in them. Binding and interval
 * loading come in as callables, and either can end the take-over early with a status.
 */
#include "libs/condition/need_setup.h"

#include "libs/common/number.h"

namespace cond {

int64_t columnOfChoice(const std::string& text) {
    return tess::toInteger(std::string_view(text));
}

SetupStatus takeOverNeedDialog(NeedCondition& c, const NeedDialogValues& v, const BindExpressions& bind,
                               const LoadIntervals& load) {
    c.byLength = v.byLength;
    c.useExpression = v.useExpression;
    c.wholeRow = v.wholeRow;
    c.secondary = v.secondary;
    // Called with the switch off too, so the callable can renew the binding; only a false result
    // stops the take-over.
    if (!bind(v.useExpression)) return SetupStatus::NoExpressionLibrary;

    // The value column is the default; the text kinds and the two-column kinds overwrite it in the
    // default branch below.
    c.column = columnOfChoice(v.valueColumn);
    c.expression = v.expression;
    c.text = v.text;
    c.kind = v.kind;
    c.combine = v.combine;
    switch (v.kind) {
    case kFirstRows: c.i1 = v.firstRows; break;
    case kLastRows: c.i1 = v.lastRows; break;
    case kSkipFirst: c.i1 = v.skipFirst; break;
    case kSkipLast: c.i1 = v.skipLast; break;
    // Kinds with two boxes fill i1 and i2 in that order: 2 at the head and 3 at the tail give i1 =
    // 2, i2 = 3.
    case kSkipBothEnds: c.i1 = v.skipBothHead; c.i2 = v.skipBothTail; break;
    case kBothEnds: c.i1 = v.bothEndsHead; c.i2 = v.bothEndsTail; break;
    case kFromOn: c.i1 = v.fromOnStart; c.i2 = v.fromOnCount; break;
    case kUpTo: c.i1 = v.upToEnd; c.i2 = v.upToCount; break;
    case kBothEndsInclusive: c.i1 = v.bothEndsInclHead; c.i2 = v.bothEndsInclFrom; break;
    case kFromTo: c.i1 = v.fromToFirst; c.i2 = v.fromToLast; break;
    case kRowStep: c.i1 = v.rowStepA; c.i2 = v.rowStepB; break;
    case kSmartThinning: c.i1 = v.thinningTarget; break;
    case kLess: c.d1 = v.lessBound; break;
    case kBetween: c.d1 = v.betweenLow; c.d2 = v.betweenHigh; break;
    case kOutside: c.d1 = v.outsideLow; c.d2 = v.outsideHigh; break;
    case kGreater: c.d1 = v.greaterBound; break;
    case kEqual: c.wholeNumber = v.equalValue; break;
    case kValueStep: c.wholeNumber = v.valueStepA; c.i2 = v.valueStepB; break;
    default:
        // Both range tests rely on the order of the kind enumerators: a kind inserted between two
        // ends takes its columns from the same boxes.
        if (v.kind >= kBeginsLetter && v.kind <= kDifferentText) {
            c.column = columnOfChoice(v.textColumn);
            c.secondColumn = columnOfChoice(v.secondColumn);
        } else if (v.kind >= kColHasSameChar && v.kind <= kColNotEqual) {
            c.column = columnOfChoice(v.columnX);
            c.secondColumn = columnOfChoice(v.columnY);
        }
        break;
    }
    if (v.kind == kInIntervals) {
        IntervalFileResult r = load(v.intervalPath, columnOfChoice(v.lowerColumn), columnOfChoice(v.upperColumn));
        if (r.status == IntervalFileStatus::NoReaderLibrary) return SetupStatus::NoReaderLibrary;
        if (r.status == IntervalFileStatus::OpenFailed) return SetupStatus::OpenFailed;
        c.intervals = std::move(r.intervals);
    }
    return SetupStatus::Ok;
}

SetupStatus takeOverResultDialog(ResultCondition& c, const ResultDialogValues& v, const LoadIntervals& load) {
    c.kind = v.kind;
    switch (v.kind) {
    case kResultLess: c.d1 = v.lessBound; break;
    case kResultGreater: c.d1 = v.greaterBound; break;
    case kResultBetween: c.d1 = v.betweenLow; c.d2 = v.betweenHigh; break;
    case kResultOutside: c.d1 = v.outsideLow; c.d2 = v.outsideHigh; break;
    case kResultEqual: c.wholeNumber = v.equalValue; break;
    case kResultStep: c.wholeNumber = v.stepA; c.offset = v.stepB; break;
    // Both kinds load the same set; isNeedResult does the negation.
    case kResultInIntervals:
    case kResultNotInIntervals: {
        IntervalFileResult r = load(v.intervalPath, columnOfChoice(v.lowerColumn), columnOfChoice(v.upperColumn));
        if (r.status == IntervalFileStatus::NoReaderLibrary) return SetupStatus::NoReaderLibrary;
        if (r.status == IntervalFileStatus::OpenFailed) return SetupStatus::OpenFailed;
        c.intervals = std::move(r.intervals);
        break;
    }
    // An unknown kind is stored and still reported as Ok, and isNeedResult then answers false for
    // each number.
    default: break;
    }
    return SetupStatus::Ok;
}

}  // namespace cond
