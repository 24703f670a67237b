// Plane and space rotations run on small texts without a window.
#include "plugins/convert/rotation.h"

#include <filesystem>

#include "conversion_fixture.h"

namespace {

using namespace varnesk;
using convert_test::ConversionTest;

using RotationTest = ConversionTest;

// Runs the two rotation commands on short texts and compares the appended columns, and checks
// orthogoMatrix on its own. normalize turns an (e, n) pair by the angle k in a third column,
// giving e cos k + n sin k and n cos k - e sin k. orthogo multiplies a three-part vector by the
// matrix, or by its transpose for the inverse, and can take angles and vector from columns or from
// constants.
TEST_F(RotationTest, PlaneRotationByAnAzimuthColumn) {
    // The fields are the e, n and angle columns, then degrees, then inverse. At 90 degrees (1, 0)
    // becomes (0, -1), which fixes the sense of the turn.
    NormalizeParams degrees{1, 2, 3, true, false}, radians{1, 2, 3, false, false};
    runCases({
        {"K 0 and K 90 degrees", "% e n k\n1 0 0\n1 0 90\n", normalize(degrees),
         "% e n k\r\n% e n k K_e K_n\r\n1 0 0  1.000000  0.000000\r\n1 0 90  0.000000 -1.000000\r\n"},
        // By pi/180; 3.1415926/180 gave 866.025408 -499.999992.
        {"K 30 degrees", "1000 0 30\n", normalize(degrees), "1000 0 30  866.025404 -500.000000\r\n"},
        {"radians as they are", "0 2 3.141592653589793\n", normalize(radians), "0 2 3.141592653589793  0.000000 -2.000000\r\n"},
    });
}

TEST_F(RotationTest, PlaneRotationForwardThenInverseGivesTheInputBack) {
    // The inverse reads columns 4 and 5 because the forward run appends its results there, while
    // the angle stays in column 3.
    NormalizeParams forward{1, 2, 3, true, false}, inverse{4, 5, 3, true, true};
    const convert_test::Outcome there = run("% e n k\n3 4 30\n-2.5 7.25 -123.4\n", normalize(forward));
    ASSERT_TRUE(there.ok);
    // The second run starts from the written text, so it works on values already rounded to six
    // decimals and has to restore the input to the same six.
    const convert_test::Outcome back = run(there.output, normalize(inverse));
    ASSERT_TRUE(back.ok);
    // Python: e cos k + n sin k, n cos k - e sin k of (3, 4, 30 degrees).
    EXPECT_NE(there.output.find("3 4 30  4.598076  1.964102\r\n"), std::string::npos) << there.output;
    EXPECT_NE(back.output.find("3 4 30  4.598076  1.964102  3.000000  4.000000\r\n"), std::string::npos) << back.output;
    // Values are padded on the left, so a minus sign takes one of the two blanks before a number;
    // the search text has to follow that.
    EXPECT_NE(back.output.find(" -2.500000  7.250000\r\n"), std::string::npos) << back.output;
}

TEST(OrthogoMatrixTest, MatchesTheFrameRotationZThenXThenY) {
    // scipy.spatial.transform.Rotation.from_euler('ZXY', [c, a, b]).as_matrix().T
    // for a = 0.3, b = -0.7, c = 1.1.
    const double expected[3][3] = {
        {0.5165969222914097, 0.5952776545249171, 0.6154446635582733},
        {-0.8514029104439914, 0.43333692612370306, 0.29552020666133955},
        {-0.09077832321949775, -0.6766562070069064, 0.7306816499355124},
    };
    // The three unequal angles make a swapped argument show up: m[1][2], for instance, is sin 0.3
    // = 0.2955, which depends on the first angle alone.
    const Matrix3 m = orthogoMatrix(0.3, -0.7, 1.1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], expected[i][j], 1e-15) << i << "," << j;
}

TEST_F(RotationTest, SpaceRotationFromColumnsOrConstants) {
    OrthogoParams columns;
    columns.angleColumns = {1, 2, 3};
    columns.vectorColumns = {4, 5, 6};
    // Both directions use the same vector, so this is no round trip: forward x is 0.5166 + 2 *
    // 0.5953 + 3 * 0.6154 = 3.5535, while the inverse takes the first matrix column and gives
    // -1.4585.
    OrthogoParams inverse = columns;
    inverse.inverse = true;
    // Both 取常值: the columns named (1 holds a 5) are never read.
    OrthogoParams constants;
    constants.angleColumns = constants.vectorColumns = {1, 1, 1};
    constants.constantAngles = constants.constantVector = true;
    constants.degrees = true;
    constants.angleConstants = {0.0, 0.0, 90.0};
    constants.vectorConstants = {1.0, 0.0, 0.0};
    // The transpose turns the other way, so (1, 0, 0) goes to (0, 1, 0) instead of (0, -1, 0).
    OrthogoParams constantsInverse = constants;
    constantsInverse.inverse = true;
    // No angle constants are set here. The case expects the vector back unchanged, so unset
    // constants must count as zero and the 9s in the angle columns must not be read.
    OrthogoParams zero = columns;
    zero.constantAngles = true;
    runCases({
        // numpy: the scipy matrix above times (1, 2, 3), and its transpose times (1, 2, 3).
        {"forward", "% ax ay az x y z\n0.3 -0.7 1.1 1 2 3\n", orthogo(columns),
         "% ax ay az x y z\r\n% ax ay az x y z Vx Vy Vz\r\n0.3 -0.7 1.1 1 2 3  3.553486  0.901832  0.747954\r\n"},
        {"inverse", "% ax ay az x y z\n0.3 -0.7 1.1 1 2 3\n", orthogo(inverse),
         "% ax ay az x y z\r\n% ax ay az x y z Ve Vn Vr\r\n0.3 -0.7 1.1 1 2 3 -1.458544 -0.568017  3.398530\r\n"},
        {"Az 90 degrees", "5\n5\n", orthogo(constants), "5  0.000000 -1.000000  0.000000\r\n5  0.000000 -1.000000  0.000000\r\n"},
        {"Az 90 degrees inverse", "5\n", orthogo(constantsInverse), "5  0.000000  1.000000  0.000000\r\n"},
        {"all angles 0", "9 9 9 1.5 -2 3\n", orthogo(zero), "9 9 9 1.5 -2 3  1.500000 -2.000000  3.000000\r\n"},
    });
}

}  // namespace
