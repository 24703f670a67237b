#pragma once
// Quadrel: the dense matrix of doubles shared by the computation plug-ins.
//
// Elements are counted from 1 and stored row by row: element (i, j) of an
// r x c matrix is slot (i - 1) * c + j of the element array. Slot 0 holds no
// element and is always 0; GetData() exposes it. Every matrix owns its array,
// results are returned by value, and nothing in the class reports an error:
// failures show as a zero or 0 x 0 matrix, 0 or false.
//
// The object layout (virtual table, row count, column count, slot count,
// element pointer) is shared with every module that creates CMatrix objects
// in its own memory, so members must not be added or reordered.
//
// The "marker" arguments of the slicing operators are never read; callers
// pass ":". Unary & is the adjugate, so take a matrix's address with
// std::addressof.
#include <cstdint>

#include "libs/common/tess_export.h"

class TESS_EXPORT CMatrix {
public:
    // Construction, destruction and re-shaping.
    CMatrix(void);
    CMatrix(unsigned int rows, unsigned int cols);
    CMatrix(unsigned int rows, unsigned int cols, double* values);
    CMatrix(CMatrix const& other);
    CMatrix(CMatrix const& shape, double value);
    CMatrix(char const* text, char const* colSeps, char const* rowSeps);
    virtual ~CMatrix(void);
    // When the array cannot be had (or rows * cols + 1 doubles do not fit in
    // memory at all) the matrix becomes 0 x 0 instead.
    void Initial(unsigned int rows, unsigned int cols);

    // Assignment and copying out.
    CMatrix& operator=(double value);
    CMatrix& operator=(double* values);
    CMatrix& operator=(CMatrix const& other);
    CMatrix& operator==(CMatrix const& other);  // reshaping copy, compares nothing
    CMatrix& operator=(char const* text);
    double* operator>>(double* out);

    // Element and block access (no bound checks: indexes are the caller's).
    double& operator()(unsigned int i, unsigned int j);
    CMatrix operator()(char const* all, unsigned int j);
    CMatrix operator()(unsigned int i, char const* all);
    CMatrix operator()(char const* all, char const* all2);
    CMatrix operator()(unsigned int r1, char const* all, unsigned int r2, unsigned int j);
    CMatrix operator()(unsigned int i, unsigned int c1, char const* all, unsigned int c2);
    CMatrix operator()(unsigned int r1, unsigned int c1, unsigned int r2, unsigned int c2);
    CMatrix operator()(unsigned int r1, unsigned int c1, unsigned int r2, unsigned int c2,
                       char const* all);
    CMatrix operator()(char const* all, unsigned int r1, unsigned int c1, unsigned int r2,
                       unsigned int c2);

    unsigned int GetRow(void) const;
    unsigned int GetCol(void) const;
    unsigned int GetMax(void) const;
    unsigned int GetMin(void) const;
    double GetTrack(void) const;
    double const* GetData(void) const;
    // The text stays valid until the next ToString call on the same thread.
    char const* ToString(int precision, char const* colSep, char const* rowSep,
                         bool crlf) const;

    // Arithmetic. Operations whose operand sizes do not fit give 0 x 0.
    CMatrix operator!(void) const;  // transpose
    CMatrix operator&(void) const;  // adjugate
    CMatrix operator-(void) const;
    CMatrix operator~(void) const;  // inverse, partial pivoting
    CMatrix operator+(double d) const;
    CMatrix operator-(double d) const;
    CMatrix operator*(double d) const;
    CMatrix operator/(double d) const;
    CMatrix operator^=(double d) const;  // element-wise power
    CMatrix operator%(double d) const;   // block-diagonal join with [d]
    CMatrix operator+(CMatrix const& b) const;
    CMatrix operator-(CMatrix const& b) const;
    CMatrix operator*(CMatrix const& b) const;  // matrix product
    CMatrix operator/(CMatrix const& b) const;  // A * ~B
    CMatrix operator^(int n) const;             // matrix power
    CMatrix operator*=(CMatrix const& b) const;  // element-wise product
    CMatrix operator/=(CMatrix const& b) const;  // element-wise quotient
    CMatrix operator^=(CMatrix const& b) const;  // element-wise power
    CMatrix operator+=(CMatrix const& b) const;  // A above B
    CMatrix operator%(CMatrix const& b) const;   // block-diagonal join
    CMatrix operator|(CMatrix const& b) const;   // A beside B
    // Both forms on purpose: with only the const one, C++20 would prefer the
    // rewritten !(a == b) on a non-const matrix, and operator== here is the
    // reshaping copy.
    bool operator!=(CMatrix const& b);
    bool operator!=(CMatrix const& b) const;

    CMatrix DelRow(unsigned int i) const;
    CMatrix DelCol(unsigned int j) const;
    CMatrix DelRowCol(unsigned int i, unsigned int j) const;
    bool IsSymmetry(double eps) const;
    bool IsDiag(double eps) const;

    // Inverses, determinants, rank, norms, LU and QR.
    CMatrix inv(void) const;  // full pivoting
    double det(void) const;
    double detGauss(void) const;
    unsigned int rank(double eps) const;
    double norm(char kind) const;
    double cond(char kind) const;
    bool Split_LU(CMatrix& L, CMatrix& U, CMatrix& P) const;
    bool Split_QR(CMatrix& Q, CMatrix& R, bool positiveDiagonal) const;

    // Bidiagonal reduction and singular value decomposition.
    bool Split_UWV(CMatrix& U, CMatrix& W, CMatrix& V) const;
    bool Split_UDV(CMatrix& U, CMatrix& D, CMatrix& V, double eps) const;
    bool Split_UDVeX(CMatrix& U, CMatrix& D, CMatrix& V, double eps) const;
    void DiagSort(CMatrix& P, CMatrix& S, CMatrix& Q) const;
    bool Split_SVD(CMatrix& U, CMatrix& D, CMatrix& V, double eps) const;
    CMatrix Ginv(double eps) const;

    // Eigenvalues (n x 2: real part, imaginary part) and what rests on them.
    bool Split_UH(CMatrix& U, CMatrix& H) const;
    bool Split_UD(CMatrix& U, CMatrix& D, double eps) const;
    bool Eigen(CMatrix& E, double eps) const;
    bool EigenEx(CMatrix& E, CMatrix& V1, CMatrix& V2, double eps) const;
    double SpecR(double eps) const;
    unsigned int Numeig(double eps) const;
    unsigned int EigV(CMatrix& E, CMatrix& Vr, CMatrix& Vi, double eps) const;
    unsigned int Singular(CMatrix& S, double eps) const;

private:
    friend struct MatrixAccess;

    unsigned int m_nRow;
    unsigned int m_nCol;
    std::uint64_t m_nSlot;  // m_nRow * m_nCol + 1
    double* m_pData;
};

// Factories.
TESS_EXPORT CMatrix Ones(unsigned int rows, unsigned int cols);
TESS_EXPORT CMatrix Zeros(unsigned int rows, unsigned int cols);
TESS_EXPORT CMatrix Eyes(unsigned int n);
TESS_EXPORT CMatrix Eyes(unsigned int rows, unsigned int cols);
TESS_EXPORT CMatrix Diag(unsigned int n, double* const values);

// Scalar-first operators.
TESS_EXPORT CMatrix operator+(double d, CMatrix const& m);
TESS_EXPORT CMatrix operator-(double d, CMatrix const& m);
TESS_EXPORT CMatrix operator*(double d, CMatrix const& m);
TESS_EXPORT CMatrix operator/(double d, CMatrix const& m);   // d * ~m
TESS_EXPORT CMatrix operator/=(double d, CMatrix const& m);  // element-wise d / m
TESS_EXPORT CMatrix operator^=(double d, CMatrix const& m);  // element-wise pow(d, m)
TESS_EXPORT CMatrix operator%(double d, CMatrix const& m);   // [d] joined with m

// Element-wise functions.
TESS_EXPORT CMatrix sin(CMatrix const& m);
TESS_EXPORT CMatrix cos(CMatrix const& m);
TESS_EXPORT CMatrix abs(CMatrix const& m);
TESS_EXPORT CMatrix exp(CMatrix const& m);
TESS_EXPORT CMatrix log(CMatrix const& m);
TESS_EXPORT CMatrix sqrt(CMatrix const& m);
TESS_EXPORT CMatrix asin(CMatrix const& m);
TESS_EXPORT CMatrix acos(CMatrix const& m);
TESS_EXPORT CMatrix atan2(CMatrix const& y, CMatrix const& x);
TESS_EXPORT CMatrix fmod(double d, CMatrix const& m);
TESS_EXPORT CMatrix fmod(CMatrix const& m, double d);
TESS_EXPORT CMatrix fmod(CMatrix const& m1, CMatrix const& m2);

// Matrix functions.
TESS_EXPORT CMatrix expm(CMatrix const& m, double eps);
TESS_EXPORT CMatrix logm(CMatrix const& m);
TESS_EXPORT CMatrix sqrtm(CMatrix const& m);

// Statistics.
TESS_EXPORT double RMS(CMatrix const& m);
TESS_EXPORT double Min(CMatrix const& m);
TESS_EXPORT double Max(CMatrix const& m);
TESS_EXPORT double MinAbs(CMatrix const& m);
TESS_EXPORT double MaxAbs(CMatrix const& m);
TESS_EXPORT CMatrix Sum(CMatrix const& m);
TESS_EXPORT CMatrix Mean(CMatrix const& m);
TESS_EXPORT CMatrix Std(CMatrix const& m);
TESS_EXPORT CMatrix Rms(CMatrix const& m);

// Roots of x^n + c1 x^(n-1) + ... + cn for a column (c1 ... cn), as n x 2.
TESS_EXPORT CMatrix PolyZero(CMatrix const& coefficients, double eps);

// Plain exports for callers that keep their matrices in arrays (row by row).
TESS_C_EXPORT double Fun_Matrixdet(double* values, int n);
TESS_C_EXPORT double* Fun_MatrixInv(double* values, double* out, int n);
TESS_C_EXPORT bool Fun_MatrixEigen(double* values, double* re, double* im, int n);
TESS_C_EXPORT double* Fun_PolyZero(double* coefficients, double* re, double* im, int n);
