// A stand-in for one plug-in the host binds, built once per library name
// (FAKE_LIBRARY, and FAKE_<name> choosing its exports). Each export reports
// its call and arguments to the probe and returns what the test chose.
#include "fake_probe.h"
#include "libs/common/exports.h"

#include <string>

using tess::host::testing::FakeCall;
using tess::host::testing::fakeProbeCall;

namespace {

// Starts at 0 whenever the library is loaded afresh.
int g_calls = 0;

// Copies one call's arguments into a FakeCall, hands it to the probe and passes back the result
// the test chose. An export with no text or handle passes nullptr for it, and one without
// coordinates passes 0 for both. The text is copied into the record, so the caller's buffer need
// not outlive the call.
bool Report(const char* exportName, const char* text, const void* handle, int x, int y) {
    FakeCall call;
    call.library = FAKE_LIBRARY;
    call.exportName = exportName;
    // Recorded apart from the text so that a null argument and an empty string stay
    // distinguishable: both leave call.text empty, but only the empty string sets hasText.
    call.hasText = text != nullptr;
    // Assigning a null pointer to a std::string is undefined behaviour, so a null text leaves the
    // default empty string.
    if (text) call.text = text;
    call.handle = handle;
    call.x = x;
    call.y = y;
    // Incremented before use, so the first call after a load reports 1. A higher number on a later
    // call shows that the library stayed loaded in between.
    call.callsInThisLoad = ++g_calls;
    return fakeProbeCall(call);
}

}  // namespace

// The stringized macro argument supplies the recorded name, so it always matches the exported
// function's own name.
#define PATH_BOOL(fn) \
    TESS_C_EXPORT bool fn(const char* path) { return Report(#fn, path, nullptr, 0, 0); }
// For commands that return nothing: the call is still recorded, but the test's chosen result is
// dropped.
#define PATH_VOID(fn) \
    TESS_C_EXPORT void fn(const char* path) { Report(#fn, path, nullptr, 0, 0); }
#define PLAIN_BOOL(fn) \
    TESS_C_EXPORT bool fn() { return Report(#fn, nullptr, nullptr, 0, 0); }
#define PLAIN_VOID(fn) \
    TESS_C_EXPORT void fn() { Report(#fn, nullptr, nullptr, 0, 0); }

#if defined(FAKE_Cobbrin)
// The window handle is only recorded as an opaque pointer, so a test can compare it with the
// window it expects; it is never dereferenced here.
TESS_C_EXPORT bool Fun_Check(tess::HWND pageList) { return Report("Fun_Check", nullptr, pageList, 0, 0); }
TESS_C_EXPORT void Fun_MergeFile(tess::HWND owner) { Report("Fun_MergeFile", nullptr, owner, 0, 0); }
PLAIN_BOOL(Fun_Fix)
PLAIN_BOOL(Fun_Replace)
PLAIN_VOID(Fun_ReplaceBin)
PLAIN_VOID(Fun_FileCompress)
PLAIN_VOID(Fun_BreakFile)
PLAIN_BOOL(Fun_Sample)
PLAIN_BOOL(Fun_ClosestDlg)
#elif defined(FAKE_Culmaro)
PATH_BOOL(Fun_Extract)
#elif defined(FAKE_Sieveron)
PATH_VOID(Fun_Sieveron)
PATH_VOID(Fun_MutiNeed)
PLAIN_VOID(Fun_BatchNeed)
PLAIN_VOID(Fun_NeedTag)
#elif defined(FAKE_Belvamo)
PATH_BOOL(Fun_Belvamo)
#elif defined(FAKE_Boxanne)
PATH_BOOL(Fun_Boxanne)
#elif defined(FAKE_Normilde)
PATH_BOOL(Fun_Normilde)
#elif defined(FAKE_Tranchet)
PATH_BOOL(Fun_Tranchet)
#elif defined(FAKE_Glaverin)
PATH_BOOL(Fun_Smooth)
#elif defined(FAKE_Tollivar)
PATH_BOOL(Fun_AntiOrder)
PLAIN_VOID(Fun_Delay)
PATH_BOOL(Fun_DegToRad)
PATH_BOOL(Fun_Drift)
PATH_BOOL(Fun_Random)
PATH_BOOL(Fun_Ascend)
PATH_BOOL(Fun_Ascend2D)
PATH_BOOL(Fun_SegmentCut)
PATH_BOOL(Fun_SegmentCutJoin)
#elif defined(FAKE_Pillaro)
PATH_BOOL(Fun_Pillaro)
#elif defined(FAKE_Swapford)
PATH_BOOL(Fun_Swapford)
#elif defined(FAKE_Sortwin)
PATH_BOOL(Fun_Sortwin)
#elif defined(FAKE_Annexil)
PATH_BOOL(Fun_Annexil)
#elif defined(FAKE_Cumbrel)
PATH_BOOL(Fun_Cumbrel)
#elif defined(FAKE_Kestrum)
PATH_BOOL(Fun_Different)
PATH_BOOL(Fun_DiffLonLat)
PATH_BOOL(Fun_DiffPeriod)
PATH_BOOL(Fun_DiffStep)
#elif defined(FAKE_Summerel)
PATH_BOOL(Fun_Integral)
PATH_BOOL(Fun_IntegLonLat)
#elif defined(FAKE_Wendrix)
PATH_BOOL(Fun_Filter)
PATH_BOOL(Fun_MeanFilter)
PATH_BOOL(Fun_FileFilter)
#elif defined(FAKE_Lumaret)
PATH_BOOL(Fun_Lumaret)
#elif defined(FAKE_Folioma)
PLAIN_BOOL(Fun_Folioma)
#elif defined(FAKE_Scovel)
PLAIN_VOID(Fun_NewView)
#elif defined(FAKE_Abaquin)
PATH_VOID(Fun_Funtion)
PATH_BOOL(Fun_Mileage)
PATH_BOOL(Fun_LsmEst)
PATH_BOOL(Fun_Markov)
PATH_BOOL(Fun_Lose)
PLAIN_BOOL(Fun_Statistic)
PLAIN_VOID(Fun_NeedStatistic)
#elif defined(FAKE_Varnesk)
PATH_BOOL(Fun_UTCtoHMS)
PATH_BOOL(Fun_HMStoUTC)
PATH_BOOL(Fun_UTCtoGPS)
PATH_BOOL(Fun_GPStoUTC)
PATH_BOOL(Fun_UTCtoYearDay)
PATH_BOOL(Fun_YearDaytoUTC)
PATH_BOOL(Fun_DtoDMS)
PATH_BOOL(Fun_DMStoD)
PATH_BOOL(Fun_Normalize)
PATH_BOOL(Fun_Orthogo)
PATH_BOOL(Fun_Guess)
PATH_BOOL(Fun_Period)
#elif defined(FAKE_Jessamond)
PLAIN_BOOL(Fun_Break)
PLAIN_BOOL(Fun_JoinRow)
PLAIN_BOOL(Fun_JoinCol)
PLAIN_BOOL(Fun_OperCol)
PLAIN_VOID(Fun_OperColEx)
PLAIN_VOID(Fun_ExtractTflag)
#elif defined(FAKE_Tandril)
PLAIN_VOID(Fun_Synchro)
#elif defined(FAKE_Gristane)
PLAIN_BOOL(Fun_RepeatLevel)
PLAIN_BOOL(Fun_CompareLevel)
PLAIN_BOOL(Fun_Surface)
PLAIN_BOOL(Fun_Contour)
PLAIN_BOOL(Fun_Scatter)
PLAIN_BOOL(Fun_Gridding)
#elif defined(FAKE_Brackwell)
TESS_C_EXPORT void Fun_CreateMenu(int32_t x, int32_t y) { Report("Fun_CreateMenu", nullptr, nullptr, x, y); }
#elif defined(FAKE_Ledrow)
// The identification travels in the record's text field, so a null one shows up as hasText being
// false.
TESS_C_EXPORT void Fun_CreateMenu(int32_t x, int32_t y, const char* identification) {
    Report("Fun_CreateMenu", identification, nullptr, x, y);
}
#elif defined(FAKE_Parlock)
PLAIN_VOID(CreateCheck)
#elif defined(FAKE_Quesmer)
PLAIN_VOID(DllUser)
// The column view: every argument joined with '|', "-" for a null one.
TESS_C_EXPORT bool CreateColSelect(int columnCount, const char* columnLine, const char* row, char* checks,
                                   char* names, char* extra1, char* extra2) {
    // Building a std::string from a null pointer is undefined, hence the placeholder.
    auto text = [](const char* t) { return std::string(t ? t : "-"); };
    // The record has a single text field, so seven arguments are packed into one string in
    // parameter order. For example, a count of 3, the line "a b", a null row, checks "101" and
    // three null pointers give "3|a b|-|101|-|-|-".
    std::string all = std::to_string(columnCount) + "|" + text(columnLine) + "|" + text(row) + "|" + text(checks) +
                      "|" + text(names) + "|" + text(extra1) + "|" + text(extra2);
    // The pointer from c_str() stays valid long enough because Report copies the text before this
    // function's local string is destroyed.
    return Report("CreateColSelect", all.c_str(), nullptr, 0, 0);
}
#else
#error "FAKE_<library> not set"
#endif
