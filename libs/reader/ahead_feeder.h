#pragma once
// A second reader on the file being written that runs k rows ahead of it,
// for work whose value on a row needs the rows after it: a centred filter
// with a delay of k samples, a window reaching k rows forward.
//
//   ReaderHolder<IDataReader> ahead(create());           // open on the same file
//   tess::AheadFeeder feeder(*ahead.get());
//   feeder.preRoll(k, [&](IDataReader& b) { fir.Push(value(b)); });  // rows 1 .. k
//   if (rows.MoveFirst()) do {
//       IDataReader& b = feeder.next();                   // row r + k
//       fir.Push(value(b));
//       write(rows, fir.GetDelayed());
//   } while (rows.MoveNext());
//
// Row r of the walk is handed row r + k. Once the file has run out the
// reader stays on its last row and hands that row again, so the last k rows
// are worked with the last row fed repeatedly after them, and so are all the
// rows of a file shorter than k (the pre-roll repeats its last row too: row
// r is always worked after r + k rows were fed, so a centred value stays on
// its row). Header-only: it only calls the reader's own operations.
#include <cstdint>

#include "libs/reader/data_reader.h"

namespace tess {

class AheadFeeder {
public:
    explicit AheadFeeder(IDataReader& reader) : m_reader(reader) {}

    // Moves to the first data row and hands k rows to feed, each split:
    // rows 1 .. k, or, in a file of fewer rows, all of them and then the last
    // row again until k were fed, so row r of the walk still comes after
    // r + k rows. Nothing is fed from a file without data rows. Afterwards
    // the reader stands on row k + 1, or on the last row.
    template <typename Feed>
    void preRoll(int64_t k, Feed&& feed) {
        if (!start()) return;
        for (int64_t fed = 0; fed < k; ++fed) {
            split();
            feed(m_reader);
            moveOn();
        }
    }

    // Moves to the first data row and then k rows on, stopping on the last
    // row: for work that needs no value from the rows passed over.
    void skip(int64_t k) {
        if (!start()) return;
        for (int64_t moved = 0; moved < k && m_more; ++moved) {
            // Split before the move that may find the end: the row is then
            // kept with its own number (a move past the end counts a line).
            split();
            moveOn();
        }
    }

    // The row for the next row of the walk, split; its fields stay valid
    // until the next call. The reader moves on only here, after the row
    // handed out before has been used.
    IDataReader& next() {
        if (m_handedOut) moveOn();
        m_handedOut = true;
        split();
        return m_reader;
    }

    // Whether the row next() handed out last is the last row handed again:
    // the file has no row r + k for the row r of the walk.
    bool pastEnd() const { return !m_more; }

private:
    bool start() {
        m_handedOut = false;
        m_split = false;
        m_more = m_reader.MoveFirst() != 0;
        return m_more;
    }
    // Once the file has run out the reader keeps its last line and the fields
    // of its last split, which are the last row's; a new split would number
    // the row one past the end.
    void moveOn() {
        if (!m_more) return;
        m_more = m_reader.MoveNext() != 0;
        if (m_more) m_split = false;
    }
    void split() {
        if (m_split) return;
        m_reader.SplitLine();
        m_split = true;
    }

    IDataReader& m_reader;
    bool m_more = false;       // the last move landed on a row; false once the file has run out
    bool m_split = false;      // the row the reader stands on is split
    bool m_handedOut = false;  // next() has handed out the row the reader stands on
};

}  // namespace tess
