/*
 * Turns coordinates row by row, either a plane pair by one azimuth or a three-component vector by
 * three angles. Both conversions hold their parameters by reference and read them only in prepare
 * and in the row converter, after the dialog. prepare settles what is the same for the whole file,
 * such as header names, the angle factor and a constant matrix, and the row converter does the
 * rest. The inverse uses the transposed rotation in both cases, so it undoes the forward turn for
 * the same angles.
 */
#include "plugins/convert/rotation.h"

#include <cmath>

#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"

namespace varnesk {

// Angles of 0, 0 and 90 degrees give the rows (0, 1, 0), (-1, 0, 0) and (0, 0, 1), which take the
// vector (1, 0, 0) to (0, -1, 0): the frame turns, not the vector.
Matrix3 orthogoMatrix(double a, double b, double c) {
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    return Matrix3{{
        {cb * cc - sa * sb * sc, cb * sc + sa * sb * cc, -ca * sb},
        {-ca * sc, ca * cc, sa},
        {sb * cc + sa * cb * sc, sb * sc - sa * cb * cc, ca * cb},
    }};
}

Conversion normalize(const NormalizeParams& p) {
    Conversion c;
    c.suffix = kNormalizeSuffix;
    c.prepare = [&p](IDataReader& in) {
        RowConversion rows;
        // The names are read here, while the header can be split; each data row is split afresh
        // later. Columns named E and N add K_E and K_N, in both directions.
        const std::string east = columnName(in, p.eastColumn);
        const std::string north = columnName(in, p.northColumn);
        rows.headerAdditions = " K_" + east + " K_" + north;
        rows.convert = [&p](IDataReader& row, std::string& values) -> const char* {
            const double e = tess::toDouble(row.GetField(p.eastColumn));
            const double n = tess::toDouble(row.GetField(p.northColumn));
            double k = tess::toDouble(row.GetField(p.azimuthColumn));
            if (p.degrees) k *= tess::kRadiansPerDegree;
            // With an azimuth of 90 degrees the forward turn takes (1, 2) to (2, -1), and the
            // inverse takes (2, -1) back to (1, 2).
            const double cs = std::cos(k), sn = std::sin(k);
            // Inverse: the two columns hold X and Y and give back E and N.
            if (p.inverse) values += tess::formatC(" % .6lf % .6lf", e * cs - n * sn, e * sn + n * cs);
            else values += tess::formatC(" % .6lf % .6lf", e * cs + n * sn, n * cs - e * sn);
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion orthogo(const OrthogoParams& p) {
    Conversion c;
    c.suffix = kOrthogoSuffix;
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = p.inverse ? " Ve Vn Vr" : " Vx Vy Vz";
        const double factor = p.degrees ? tess::kRadiansPerDegree : 1.0;
        // factor is copied into the lambda because the row converter, which carries matrixOf
        // along, outlives this call of prepare.
        auto matrixOf = [factor](const std::array<double, 3>& angles) {
            return orthogoMatrix(angles[0] * factor, angles[1] * factor, angles[2] * factor);
        };
        // Constant angles give one matrix for every row.
        const Matrix3 constant = matrixOf(p.angleConstants);
        // The matrix and matrixOf are locals of prepare, hence captured by value; only p, owned by
        // the caller, is kept by reference.
        rows.convert = [&p, matrixOf, constant](IDataReader& row, std::string& values) -> const char* {
            auto read = [&row](const std::array<int, 3>& columns) {
                return std::array<double, 3>{tess::toDouble(row.GetField(columns[0])),
                                             tess::toDouble(row.GetField(columns[1])),
                                             tess::toDouble(row.GetField(columns[2]))};
            };
            // Angles and vector choose their source independently, so a constant turn can be
            // applied to a vector from columns, or the reverse.
            const Matrix3 m = p.constantAngles ? constant : matrixOf(read(p.angleColumns));
            const std::array<double, 3> v = p.constantVector ? p.vectorConstants : read(p.vectorColumns);
            // A separate result array keeps v intact, since all three sums need every original
            // component.
            double out[3];
            for (int i = 0; i < 3; ++i) {
                // The inverse turns by the transpose, which undoes the forward turn.
                out[i] = p.inverse ? m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2]
                                   : m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
            }
            values += tess::formatC(" % .6lf % .6lf % .6lf", out[0], out[1], out[2]);
            return nullptr;
        };
        return rows;
    };
    return c;
}

}  // namespace varnesk
