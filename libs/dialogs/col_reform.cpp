// CColReformDlg on the template COLREFORM, and its export CreateColReform:
// the columns of two files side by side, from which the user builds a list of
// column pairs (or of columns taken from either file).
#include <string>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/dialogs/dialogs.h"
#include "libs/dialogs/list_grid.h"
#include "libs/dialogs/module.h"

namespace {

using plat::Ctl;

// Runs a modal dialog with two source lists and a middle list that double clicks fill.
// CreateColReform copies its arguments into the dialog's public fields before DoModal, because
// OnInitDialog reads them to fill the source lists. Double clicks then add, complete or delete
// rows in the middle list. OnOK copies that list into four member lists, and the export hands them
// back only after OK.
constexpr int IDC_REFORM_FILE1 = 18041;
constexpr int IDC_REFORM_FILE2 = 18042;
constexpr int IDC_REFORM_PAIRS = 18043;
constexpr int IDC_REFORM_CLEAR = 18044;

// Columns of the pair list.
constexpr int kCol1 = 1, kName1 = 2, kCol2 = 3, kName2 = 4;

const plat::DialogSpec& colReformSpec() {
    // Built on the first call and kept for the life of the module, so the returned reference stays
    // valid.
    static const plat::DialogSpec spec{
        "COLREFORM", 547, 264, "新宋体", 12, 0,
        {
            {IDC_REFORM_FILE1, Ctl::ListView, "", 7, 7, 148, 254, plat::LVS_REPORT | plat::WS_TABSTOP},
            {0, Ctl::Static, "-->\n-->", 157, 101, 11, 25, 0},
            {IDC_REFORM_PAIRS, Ctl::ListView, "", 171, 7, 205, 212, plat::LVS_REPORT | plat::WS_TABSTOP},
            {0, Ctl::Static, "<--\n<--", 378, 101, 11, 25, 0},
            {IDC_REFORM_FILE2, Ctl::ListView, "", 392, 7, 148, 254, plat::LVS_REPORT | plat::WS_TABSTOP},
            {IDC_REFORM_CLEAR, Ctl::Button, "清除", 256, 224, 35, 15, plat::WS_TABSTOP},
            {plat::IDOK, Ctl::DefButton, "确定", 173, 243, 50, 14, plat::WS_TABSTOP},
            {plat::IDCANCEL, Ctl::Button, "取消", 325, 243, 50, 14, plat::WS_TABSTOP},
        }};
    return spec;
}

}  // namespace

class CColReformDlg : public plat::Dialog {
public:
    CColReformDlg()
        : plat::Dialog(colReformSpec()),
          m_file1(*this, IDC_REFORM_FILE1),
          m_file2(*this, IDC_REFORM_FILE2),
          m_pairs(*this, IDC_REFORM_PAIRS) {
        OnNotify(IDC_REFORM_FILE1, plat::Notify::DblClk, [this] { OnDblclkFile1(); });
        OnNotify(IDC_REFORM_FILE2, plat::Notify::DblClk, [this] { OnDblclkFile2(); });
        OnNotify(IDC_REFORM_PAIRS, plat::Notify::DblClk, [this] { OnDblclkPairs(); });
        OnCommand(IDC_REFORM_CLEAR, [this] { m_pairs.clear(); });
    }

    bool m_bPairing = true;
    int m_nCount1 = 0, m_nCount2 = 0;
    std::string m_strColLine1, m_strRow1, m_strColLine2, m_strRow2;
    QuesmerStringList m_arrCol1, m_arrName1, m_arrCol2, m_arrName2;

    bool OnInitDialog() override {
        m_file1.setUp();
        m_file2.setUp();
        m_pairs.setUp();
        fillFile(m_file1, "1", m_nCount1, m_strColLine1, m_strRow1);
        fillFile(m_file2, "2", m_nCount2, m_strColLine2, m_strRow2);
        // The order of these calls fixes the column indexes: Num is 0, so Col1 to Name2 get 1 to
        // 4, which kCol1 to kName2 rely on. Moving or inserting a column means changing those
        // constants too.
        m_pairs.addColumn("Num", 60);
        m_pairs.addColumn("Col1", 60);
        m_pairs.addColumn("Name1", 100);
        m_pairs.addColumn("Col2", 60);
        m_pairs.addColumn("Name2", 100);
        return true;
    }

    void OnOK() override {
        // All four lists are read from the same rows, so entry i of each belongs to the same pair.
        m_arrCol1 = m_pairs.column(kCol1);
        m_arrName1 = m_pairs.column(kName1);
        m_arrCol2 = m_pairs.column(kCol2);
        m_arrName2 = m_pairs.column(kName2);
        EndDialog(plat::IDOK);
    }

private:
    static void fillFile(quesmer::ListGrid& list, const std::string& which, int count, const std::string& columnLine,
                         const std::string& row) {
        list.addColumn("Col" + which, 60);
        list.addColumn("Name" + which, 100);
        list.addColumn("Value" + which, 100);
        // The number of rows appended comes from count, not from the number of words in either
        // text; a count of 0 appends none.
        for (int r = 0; r < count; ++r) list.appendNumberedRow();
        list.fillColumn(1, quesmer::moduleWords(columnLine));
        list.fillColumn(2, quesmer::moduleWords(row));
    }

    void OnDblclkFile1() {
        quesmer::Cell cell = m_file1.doubleClickedCell();
        if (!cell.hit()) return;
        // The new row's own number fills Num, so these two texts land in Col1 and Name1.
        // Double-clicking a row with "3" and "age" appends "3", "age" and leaves the second half
        // empty.
        m_pairs.appendNumberedRow({m_file1.text(cell.row, 0), m_file1.text(cell.row, 1)});
    }

    void OnDblclkFile2() {
        quesmer::Cell cell = m_file2.doubleClickedCell();
        if (!cell.hit()) return;
        std::string number = m_file2.text(cell.row, 0), name = m_file2.text(cell.row, 1);
        if (!m_bPairing) {
            // The two empty texts fill Col1 and Name1, which pushes number and name into Col2 and
            // Name2.
            m_pairs.appendNumberedRow({"", "", number, name});
            return;
        }
        // In pairing mode the second half goes into the marked row. Without a mark the double
        // click does nothing, and a second one on the same mark replaces the half set before.
        int mark = m_pairs.selectionMark();
        if (mark < 0) return;
        m_pairs.setText(mark, kCol2, number);
        m_pairs.setText(mark, kName2, name);
    }

    void OnDblclkPairs() {
        quesmer::Cell cell = m_pairs.doubleClickedCell();
        // Only the row counts, so a double click in whichever column of a pair removes the whole
        // pair, without asking.
        if (cell.hit()) m_pairs.deleteNumberedRow(cell.row);
    }

    quesmer::ListGrid m_file1, m_file2, m_pairs;
};

TESS_C_EXPORT bool CreateColReform(bool pairing, int count1, const char* columnLine1, const char* row1, int count2,
                                   const char* columnLine2, const char* row2, QuesmerStringList** columns1,
                                   QuesmerStringList** names1, QuesmerStringList** columns2,
                                   QuesmerStringList** names2) try {
    CColReformDlg dlg;
    dlg.m_bPairing = pairing;
    // A negative count is treated as 0, so -5 gives an empty list.
    dlg.m_nCount1 = count1 > 0 ? count1 : 0;
    // A std::string must not be built from a null pointer, so a null text becomes an empty one.
    dlg.m_strColLine1 = columnLine1 ? columnLine1 : "";
    dlg.m_strRow1 = row1 ? row1 : "";
    dlg.m_nCount2 = count2 > 0 ? count2 : 0;
    dlg.m_strColLine2 = columnLine2 ? columnLine2 : "";
    dlg.m_strRow2 = row2 ? row2 : "";
    // Leaving here keeps the out-parameters and the shared result lists as they were before the
    // call.
    if (dlg.DoModal() != plat::IDOK) return false;
    quesmer::ResultLists& lists = quesmer::resultLists();
    quesmer::handBack(lists.strings1, dlg.m_arrCol1, columns1);
    quesmer::handBack(lists.strings2, dlg.m_arrName1, names1);
    quesmer::handBack(lists.strings3, dlg.m_arrCol2, columns2);
    quesmer::handBack(lists.strings4, dlg.m_arrName2, names2);
    return true;
} catch (...) {
    // An exception must not cross the C interface, so the caller gets false, the same result as
    // for Cancel.
    return tess::reportThrown(false);
}
