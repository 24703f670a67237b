#pragma once
// 多提取 > 相同分组提取 and 文件逻辑提取: each data file split into several new
// files beside it, one per distinct value of a column, or one per row of a
// logic file holding the rows that pass its test.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kSameGroupBreakDoneText[] = "相同分组提取完成!";
inline constexpr char kFileLogicDoneText[] = "文件逻辑提取完成!";
// The question of 组数提示, with the data file's number from 1, its path and
// its number of groups.
inline constexpr char kGroupFilesQuestion[] = "File %ldth:%s Create %ld Sub Files,Continue?";
inline constexpr char kGroupFilesCaption[] = "WARNING";

struct SameGroupBreakParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int column = 1;  // 0: the data-row number
    // 组数提示: asked with the question before a data file's files are
    // written; No (false) ends the operation. Empty: nothing is asked.
    std::function<bool(const std::string& question)> confirm;
};

// The tests of 条件模式, as the logic file's A and B bound the judged value v.
enum class LogicTest : int64_t {
    AtMost = 1,        // 小于(<=): v <= A
    Between = 2,       // 介于(<=X<=): A <= v <= B
    AtLeast = 3,       // 大于(>=): v >= A
    Outside = 4,       // 两端(<=,>=): v <= A or v >= B
    EqualInteger = 5,  // 等于(=)--需整型: the integers of v and A are equal
    Divisible = 6,     // 整除(a*k+b): v - B is a multiple of A, as integers
    TextEqual = 7,     // 符串等于: v is A
    TextWithin = 8,    // 符串含于: A contains v
    AnyChar = 9,       // 含字符之一: v holds one of the characters of A
};

// The two-bound tests read B, and name their files by A and B.
bool logicTestReadsB(int64_t test);

// One row of the logic file, its texts read once for every value judged.
class LogicRow {
public:
    LogicRow(int64_t test, std::string a, std::string b);
    // The judged value as its text, and that text read as atof and atoi read it.
    struct Value {
        std::string_view text;
        double real;
        int64_t integer;
        static Value of(std::string_view text);
    };
    bool passes(const Value& v) const;
    const std::string& a() const { return m_a; }
    const std::string& b() const { return m_b; }
    int64_t integerA() const { return m_intA; }

private:
    int64_t m_test;
    std::string m_a, m_b;
    double m_realA, m_realB;
    int64_t m_intA, m_intB;
};

struct FileLogicParams {
    std::string path;  // the data file, or a list of them
    Inputs inputs = Inputs::OneFile;
    int column = 1;    // 判断列号: the judged column of the data files
    std::string logicPath;
    int64_t test = static_cast<int64_t>(LogicTest::TextEqual);
    int columnA = 1;
    int columnB = 2;
};

// Said, before any output, for a logic row whose A reads 0 under 整除: "%ld"
// is the row's number in the logic file, from 1.
inline constexpr char kDivisorZeroText[] = "逻辑文件第%ld行的条件列A为0,不能整除!";

// The cores: false when a failure or refusal was reported, or No answered.
bool runSameGroupBreak(const SameGroupBreakParams& params, tess::Feedback& feedback);
bool runFileLogic(const FileLogicParams& params, tess::Feedback& feedback);

}  // namespace brackwell
