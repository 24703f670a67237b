// Built apart from the chart library with its own copy of the chart
// interface's slot table, as every plotting module is: it calls the slots by
// their position only. The names here are its own; the order is the table's.
#include <cstdint>

// Not in an anonymous namespace: the compiler would then know that nothing
// here derives from it and take every call for one of a pure function.
class SlotCallerTable {
public:
    virtual ~SlotCallerTable() = default;                                // 0
    virtual void Create(void* parent, int nCmdShow) = 0;                 // 1
    virtual int AddSeries(int seriesClass) = 0;                          // 2
    virtual void ChangeSeriesType(int series, int seriesClass) = 0;      // 3
    virtual void SetSeriesColor(int series, uint32_t colour) = 0;        // 4
    virtual void SetSeriesTitle(int series, const char* title) = 0;      // 5
    virtual void SeriesAction(int series, int n) = 0;                    // 6
    virtual int AddXY(int series, double x, double y) = 0;               // 7
    virtual int Add(int series, double y) = 0;                           // 8
    virtual void SetTitle(const char* text) = 0;                         // 9
    virtual void Show(int nCmdShow) = 0;                                 // 10
    virtual void Reserved(int) = 0;                                      // 11
    virtual void SetIcon(void* icon) = 0;                                // 12
    virtual void PutText(double x, double y, const char* text) = 0;      // 13
    virtual int AddSurfaceSeries() = 0;                                  // 14
    virtual int AddSurfaceXYZ(int series, double x, double y, double z) = 0;  // 15
    virtual int AddContourSeries() = 0;                                  // 16
    virtual int AddContourXYZ(int series, double x, double y, double z) = 0;  // 17
    virtual int AddNullXY(int series, double x, double y) = 0;           // 18
    virtual int AddPointSeries(int markerStyle, bool showLabels) = 0;    // 19
    virtual int AddXYLabel(int series, double x, double y, const char* label) = 0;  // 20
    virtual int AddMapSeries(bool border, uint32_t colour) = 0;          // 21
    virtual int AddShape(int series) = 0;                                // 22
    virtual int AddShapePoint(int series, int shape, double x, double y) = 0;  // 23
    virtual int AddGridSeries() = 0;                                     // 24
    virtual int AddGridXYZ(int series, double x, double y, double z) = 0;  // 25
    virtual void* GetWindow() = 0;                                       // 26
    virtual void CopyFrom(SlotCallerTable* other) = 0;                         // 27
    virtual void SetValidFlag(int* flag) = 0;                            // 28
    virtual void ClearSeries(int series) = 0;                            // 29
    virtual void DeletePoint(int series, int index) = 0;                 // 30
    virtual int GetPointCount(int series) = 0;                           // 31
};

// Draws into `first` through every slot, then copies it into `second`.
// results[k] is what slot k returned (0 for slots without a result);
// *window is what slot 26 gave.
extern "C" __attribute__((visibility("default"))) void SlotCaller_Run(void* first, void* second, int* flag,
                                                                       int results[32], void** window) {
    auto* f = static_cast<SlotCallerTable*>(first);
    auto* g = static_cast<SlotCallerTable*>(second);
    for (int k = 0; k < 32; ++k) results[k] = 0;
    f->Create(nullptr, 1);
    results[2] = f->AddSeries(0);
    f->ChangeSeriesType(0, 4);
    f->SetSeriesColor(0, 0xFF0000);
    f->SetSeriesTitle(0, "A");
    f->SeriesAction(0, 7);
    results[7] = f->AddXY(0, 1, 2);
    results[8] = f->Add(0, 3);
    f->SetTitle("T");
    f->Show(1);
    f->Reserved(5);
    f->SetIcon(nullptr);
    f->PutText(1, 2, "note");
    results[14] = f->AddSurfaceSeries();
    results[15] = f->AddSurfaceXYZ(1, 0, 1, 2);
    results[16] = f->AddContourSeries();
    results[17] = f->AddContourXYZ(2, 0, 1, 2);
    results[18] = f->AddNullXY(0, 4, 5);
    results[19] = f->AddPointSeries(3, true);
    results[20] = f->AddXYLabel(3, 1, 1, "L");
    results[21] = f->AddMapSeries(true, 0xFFFFFF);
    results[22] = f->AddShape(4);
    results[23] = f->AddShapePoint(4, 0, 1, 1);
    results[24] = f->AddGridSeries();
    results[25] = f->AddGridXYZ(5, 0, 1, 2);
    *window = f->GetWindow();
    f->SetValidFlag(flag);
    f->ClearSeries(5);
    f->DeletePoint(0, 0);
    results[31] = f->GetPointCount(0);
    g->Create(nullptr, 1);
    g->CopyFrom(f);
}
