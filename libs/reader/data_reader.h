#pragma once
// The data-file reader every module reads its input through, and the file-set
// walker. Both are handed out by the library Penwold ("Penwold.dll", loaded by
// name) and live on its heap: delete them only through their virtual
// destructors (ReaderHolder does), and before Penwold is freed.
//
//   LibHolder lib("Penwold.dll");
//   auto create = lib.find<PenwoldCreateFn>("Fun_Create");
//   ReaderHolder<IDataReader> reader(create ? create() : nullptr);
//   if (!reader || !reader->Open(path)) { /* report "打开文件失败!" */ }
//   reader->MoveFirst();
//   do { reader->SplitLine(); ... reader->GetField(1) ... } while (reader->MoveNext());
//
// The order of the operations below is part of the binary interface that every
// module compiled against this header relies on: never reorder, insert or
// remove one.
//
// Counts of lines and rows, line numbers and header counts are 64-bit, so files
// over 4 GB and with more than 2^32 lines are read like any other.
//
// A UTF-8 byte-order mark at the start of a file belongs to no line: line 1
// is read after it (a header line's mark and a first row's fields are seen
// as they are written), and only GetHeader and GetHeaderWithoutColumnLine
// begin with it, since outputs begin with the header.
#include <cstdint>
#include <string_view>

// A 32-bit truth value, 0 or 1, kept apart from the one-byte bool because the
// operations that return it have always been declared that way.
typedef int32_t BOOL;

class IDataReader {
public:
    // Closes the file (never fails) and frees the reader.
    virtual ~IDataReader() = default;

    // False only when the file cannot be opened (missing, a folder, not a
    // regular file). Resets everything, the row-count cache included.
    virtual bool Open(const char* path) = 0;
    // Rewinds; the first line after the leading mark lines becomes current.
    virtual BOOL MoveFirst() = 0;
    // At the end of the file returns 0, keeps the last line current and still
    // raises the line number by one.
    virtual BOOL MoveNext() = 0;
    // Field 0 becomes the data row number, fields 1.. the tokens of the line.
    virtual bool SplitLine() = 0;
    // Field 0 becomes the leading marks of the column-name line, fields 1.. its
    // column names.
    virtual bool SplitHeader() = 0;
    // Rewinds and reads n lines: file line n becomes current. With n <= 0 it
    // only rewinds: line number 0, no current line, result 1.
    virtual BOOL GoToLine(int64_t n) = 0;
    // Takes over the current line, raw line, line number and file position of
    // another Penwold reader on the same file; returns its last read's result.
    virtual BOOL CopyPosition(IDataReader* other) = 0;
    virtual const char* GetPath() = 0;
    // Every header line with "\r\n" after it.
    virtual const char* GetHeader() = 0;
    virtual const char* GetColumnLine() = 0;
    virtual const char* GetFirstLine() = 0;
    virtual const char* GetSecondLine() = 0;
    virtual const char* GetThirdLine() = 0;
    // The current line without its trailing CRs.
    virtual const char* GetLine() = 0;
    // Field i of the last split; out of range the text "0_<i>", which a number
    // conversion reads as 0.
    virtual const char* GetField(int i) = 0;
    virtual int64_t GetHeaderCount() = 0;
    virtual int GetColumnCount() = 0;
    // Counted once per Open. The first count leaves the file at its end, so a
    // MoveNext right after it fails: count before walking, or re-position.
    virtual int64_t GetRowCount() = 0;
    virtual int64_t GetLineNo() = 0;
    // Moves the file position back over n line ends; returns how many it
    // passed, the start of the file counting as one.
    virtual int64_t StepBack(int64_t n) = 0;
    virtual BOOL MovePrev() = 0;
    virtual BOOL MoveLast() = 0;
    // Splits the column-name line (as SplitHeader) and counts the names.
    virtual int GetHeaderFieldCount() = 0;
    virtual int GetFieldCount() = 0;
    virtual const char* GetHeaderWithoutColumnLine() = 0;
    virtual char GetMark() = 0;
    virtual const char* GetSeps() = 0;
    // The column-name line, suffix (may be null) and "\r\n"; "" without a
    // column-name line.
    virtual const char* GetColumnLineEx(const char* suffix) = 0;
    virtual void Close() = 0;
    // Rewinds and makes file line 1 current, header or not.
    virtual BOOL MoveToTop() = 0;
    // Rewinds and reads max(1, header count) lines.
    virtual BOOL MoveToHeaderEnd() = 0;
    // seps may be null (mark only). Both stay in force for later Open calls.
    virtual void SetMarkSeps(char mark, const char* seps) = 0;
    // Makes text the current line (line number 1) without touching the file,
    // so any text can be split; seps may be null (keep the separators).
    virtual BOOL SetLine(const char* text, const char* seps) = 0;
    // The current line as read, trailing CRs kept.
    virtual const char* GetRawLine() = 0;
    virtual void SetHeaderCount(int64_t n) = 0;
    // Rewinds and reads n + 1 lines: SkipLines(GetHeaderCount()) makes the
    // first data line current.
    virtual BOOL SkipLines(int64_t n) = 0;
    // The length in bytes of GetLine's text: a row may hold zero bytes, so
    // its text ends here and not at the first of them.
    virtual int64_t GetLineLength() = 0;
    // Whether a read since Open lost data: memory ran out for a line, its
    // fields or a copy, or the file could not be read. The move that met it
    // returned 0 as at the end of the file, but the file did not end there:
    // whatever was made of the rows is incomplete. Stays set until the next
    // Open.
    virtual bool ReadFailed() = 0;
};

// The current line as bytes, zero bytes and all: what a command copies when
// it writes a whole row.
inline std::string_view lineBytes(IDataReader& reader) {
    const char* text = reader.GetLine();
    return std::string_view(text, static_cast<size_t>(reader.GetLineLength()));
}

// Field column (from 1; 0 the row number) of the last split line, for a
// column number of any size: one beyond the reader's int reads as a missing
// field does ("0_%ld"), never as the column it would wrap onto.
inline const char* fieldAt(IDataReader& reader, int64_t column) {
    return reader.GetField(column >= 0 && column <= INT32_MAX ? static_cast<int>(column) : -1);
}

// Walks a file set: a data file, or a list file naming further data files and
// lists, delivered one by one, depth first.
class IFileSet {
public:
    virtual ~IFileSet() = default;
    // depthLimit: 0 no walk, n > 0 expand lists n levels deep, < 0 no limit.
    virtual bool Open(const char* path, int depthLimit) = 0;
    virtual bool Next() = 0;
    // Valid until the next Next or Open.
    virtual const char* GetPath() = 0;
};

// Exports of Penwold, looked up by name with tess::findExportAs.
using PenwoldCreateFn = IDataReader* (*)();   // "Fun_Create": null only when memory runs out
using PenwoldGetMarkFn = char (*)();          // "Fun_GetMark": the comment mark '%'
using PenwoldGetSepsFn = const char* (*)();   // "Fun_GetSeps": the separators " ,\r\t"
using PenwoldCreateFileSetFn = IFileSet* (*)();  // "Fun_CreatFileSet": a new walker, null when memory runs out
// "Fun_ReadFailures": how many times a reader (ReadFailed) or a file-set walk
// of this Penwold lost data since it was loaded. A command skeleton takes it
// before and after a command and so sees every reader the command made.
using PenwoldReadFailuresFn = int64_t (*)();
// "Fun_FailLineReadAfter": for tests. The n-th line read from now on by any
// reader or walk fails as if memory ran out; n <= 0 turns it off.
using PenwoldFailLineReadAfterFn = void (*)(int64_t n);
