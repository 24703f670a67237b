#pragma once
// Every operation of the toolbox, under the name its popup command calls. The
// menu's table (toolbox/menu/tool_commands.cpp) points at these; each runs to
// its end when its command is chosen, asks its own parameters, reports in its
// own message boxes and returns nothing the dispatch reads.
//
// Each is defined in the folder of its kind (frame, rowcol, spatial, compute,
// files, plots) with TESS_C_EXPORT on the definition, except the four marked
// "menu only", which stay unexported.
#include "chart/ifigure.h"

extern "C" {

// Plots: those taking graph draw into that chart, or into new chart windows when it is null.
void Fun_NewFig();                      // 作图 > 新建视图 ¤: an empty chart window, nothing asked.
void Fun_FileFrame(IFigure* graph);     // 作图 > 矩形框图 □: a rectangle per data row.
void Fun_FileBorder(IFigure* graph);    // 作图 > 文件边界框 ［∷］: the bounding box of every section of a file set.
void Fun_StraightLine(IFigure* graph);  // 作图 > 直线测线图 —: a segment per data row.
void Fun_CircleFig(IFigure* graph);     // 作图 > 圆周图 ○: a circle per data row.
void Fun_FileLine(IFigure* graph);      // 作图 > 文件测线图 つ: tracks, thinned.
void Fun_FileContour(IFigure* graph);   // 作图 > 地理信息图 ▓: contours, surfaces, marks and colour maps of X Y V data.
void Fun_PolarGeo(IFigure* graph);      // 作图 > 地理极坐标图 ⊙: tracks around a pole.
void Fun_FileDiff(IFigure* graph);      // 作图 > 文件差分图 ⊥⊥: the differences between two files.
void Fun_StdRange(IFigure* graph);      // 作图 > 方差范围图 ≡: k-sigma bands of a column or expression.
void Fun_Distribute(IFigure* graph);    // 作图 > 数据分布图 ∧: the distribution of a column or expression.
void Fun_MileGragh(IFigure* graph);     // 作图 > 里程变化图 ∑: values against mileage.
void Fun_GradGragh(IFigure* graph);     // 作图 > 梯度(微分)图 ♂: gradients against X.
void Fun_PosError(IFigure* graph);      // 作图 > 位置误差图 ⌒: the position error between two files.
void Fun_TimePartFig(IFigure* graph);   // 作图 > 时序区间图 ┉: configured curves over the intervals of a time-sequence file.
void Fun_MutiPosError(IFigure* graph);  // 作图 > 多配置曲线图 ※: configured curves of many files.
void Fun_MergeFile();                   // 作图 > 跨文件作图 ▲▲: curves of groups of files compared section by section, always in new windows.

// Row and column editing.
void Fun_ColAdd();                      // 列操作 > 列值整理: adds or rewrites columns computed by expressions.
void Fun_ColForm();                     // 列操作 > 列值整理(增强): adds columns computed by expressions that may refer to the previous row, a fixed row, means and spans.
void Fun_StepFix();                     // 列操作 > 阶跃修复: removes a step in chosen columns.
void Fun_ToDMS();                       // 列操作 > 度->度分秒: converts degree columns to degree-minute-second text.
void Fun_DMSToDeg();                    // 列操作 > 度分秒->度: converts degree-minute-second columns to degrees.
void Fun_LUTCToYMD();                   // 列操作 > LUTC->年月日: converts seconds since 1970 to date and time text.
void Fun_YMDToLUTC();                   // 列操作 > 年月日->LUTC: converts date and time columns to seconds since 1970.
void Fun_BitTagBreak();                 // 列操作 > 位标志分解: splits an integer column into bit-flag columns.
void Fun_SetTagAdd();                   // 列操作 > 添加集合标志列: adds a column that tags the rows lying in an interval set of a second file.
void Fun_ConnectGroupAdd();             // 列操作 > 添加连通分组标志: adds a column that tags planar connectivity groups.
void Fun_GroupSortAdd();                // 列操作 > 添加分组排序标志: adds a column that ranks sequential groups by a sort column.
void Fun_SpaceSync();                   // 列操作 > 空间同步: joins each row of a target file with the nearest point of one or more other files.
void Fun_CharAdd();                     // 列操作 > 列符添加: adds text columns.
void Fun_CharBreak();                   // 列操作 > 列符分解: splits one column or the whole row into columns.
void Fun_FileHeadTale();                // 提取 > 文件首尾: writes the first and the last data row of every file of a file set into one split-format file, one section a file.
void Fun_FileWeak();                    // 提取 > 文件稀化: grouped thinning of the data rows of a file.
void Fun_SortSelect();                  // 提取 > 按序分组_排序提取: groups rows in their order, sorts each group and keeps rows by position or count.
void Fun_BatchNeed();                   // 多提取 > 文件提取: extracts the rows that meet a row condition from every file of a file set.
void Fun_ConstLike();                   // 多提取 > 近常值段提取: finds the near-constant stretches of a column or expression.
void Fun_LineLike();                    // 多提取 > 近直线段提取: finds the near-straight stretches of a track by sliding line fits.
void Fun_SameGroupBreak();              // 多提取 > 相同分组提取: writes one output file per group of equal key values.
void Fun_FileLogic();                   // 多提取 > 文件逻辑提取: writes one sub-file per row of a logic file.
void Fun_GroupSort();                   // 整理 > 按序分组排序: sorts rows within sequential groups.
void Fun_GapSort();                     // 整理 > 等间隔排序: interleaves rows by a row gap.
void Fun_GroupReverse();                // 整理 > 按序分组倒序: reverses the row order within sequential groups.
void Fun_SameGroup();                   // 整理 > 相同分组: gathers rows with equal key values together.
void Fun_Sort2D();                      // 整理 > 二维排序: sorts rows by two columns.
void Fun_SetPoint();                    // 变换 > 小数位重置: rewrites chosen columns with a number of decimal places per column.
void Fun_ColReplace();                  // 变换 > 列值替换: replaces column values by expressions, optionally only on rows that meet a row condition.
void Fun_RandColReplace();              // 变换 > 列值替换(随机): replaces column values by random series.
void Fun_CharReplace();                 // 变换 > 列符替换: replaces column texts through a string map.
void Fun_SameWide();                    // 变换 > 统一列宽: rewrites a file with uniform column widths.
void Fun_FileStartEnd();                // 处理 > 提取时序: writes the first and the last value of a time column of every file of a file set.
void Fun_CharPosMake();                 // 处理 > 位置抽取字符: cuts characters at given positions into new columns.
void Fun_FileTpose();                   // 处理 > 文件转置: transposes rows and columns.
void Fun_FileReform();                  // 处理 > 文件重构: re-flows all data fields into a given number of columns.
void Fun_FileSynch();                   // 处理 > 文件同步: synchronises columns of several files on a time column.
void Fun_PandC();                       // 处理 > 排列组合: writes all tuples, permutations or combinations of 1..m as rows.

// Spatial selection and planar geometry.
void Fun_ShortPath();                   // 列操作 > 平面最短路径: finds the shortest path between two points through a point set.
void Fun_CloseExtend();                 // 列操作 > 封闭区域扩展: offsets a closed border by a width.
void Fun_AreaChoice();                  // 提取 > 特征值提取: keeps the rows whose chosen columns lie within given ranges.
void Fun_RectChoice();                  // 提取 > 矩形区域选取: keeps the rows inside an X/Y rectangle.
void Fun_RectChoicePro();               // 提取 > 矩形内选取: selects the rows inside the rectangles of a rectangle file.
void Fun_CircleInChoice();              // 提取 > 圆内选取: selects the rows inside the circles of a circle file.
void Fun_FileInClosed();                // 提取 > 封闭区域选取: selects the track points inside or outside the closed regions of a second file.
void Fun_LineInClosed();                // 提取 > 封闭区域线段选取: selects the segments of a segment file that lie inside, on or outside the closed regions of a second file.
void Fun_FileNearLine();                // 提取 > 直线附近选取: selects the track points near a straight line.
void FileNearFile();                    // 提取 > 测线附近选取: selects the track points near to, or away from, a centre track. Menu only, never exported.
void Fun_LineClosest();                 // 提取 > 直线最近点提取: finds the points of a file closest to each segment of a line file.
void Fun_FileClosest();                 // 提取 > 测线最近点提取: finds the points of a track closest to each point of a second track.
void Fun_CloseBord();                   // 提取 > 凸封闭边界提取: extracts the convex closed border of the points of each file.
void Fun_CloseBordPro();                // 提取 > 一般封闭边界提取: extracts a general closed border by shrinking or expanding.
void Fun_CloseBordPro2();               // 提取 > 一般封闭边界提取2: extracts a general closed border with a maximum edge length and further limits.
void Fun_RadiusWeak();                  // 提取 > 空间半径稀化: spatial thinning that keeps one point per radius.
void RadiusWeakPro();                   // 提取 > 空间半径稀化Pro: spatial thinning that keeps one point per radius, chosen by value or order. Menu only, never exported.
void Fun_FileOnLine();                  // 多提取 > 直线附近测线分割: splits tracks where they run along the lines of a line file.
void Fun_SegCutClosed();                // 多提取 > 线段切割封闭域: cuts closed regions by segments into sub-regions written as numbered files.
void Fun_RectBorder();                  // 处理 > 提取矩形边界: writes the bounding rectangle of every file.
void Fun_TrackSegment();                // 处理 > 测线线段化: turns each survey line into a segment.
void Fun_MaxRectInRect();               // 处理 > 散点最大矩形: finds the largest empty axis-parallel rectangle among scattered points.
void Fun_MaxCircInRect();               // 处理 > 散点最大圆: finds the largest empty circle among scattered points.
void Fun_ConnectRad();                  // 处理 > 散点连通半径: computes the connectivity radius of a point set.
void Fun_InterSet();                    // 处理 > 区间交集: intersects two interval-set files.
void Fun_UnionSet();                    // 处理 > 区间并集: unites two interval-set files.
void Fun_TransClosed();                 // 处理 > 转为封闭线: turns segments, rectangles or circles into closed curves.
void Fun_ClosedCenter();                // 处理 > 封闭中心: finds the inside point of a closed region farthest from its border.
void Fun_InterClosed();                 // 处理 > 封闭域交集: intersects closed regions and writes the parts as sub-files.

// Computation and statistics.
void Fun_LineMile();                    // 计算 > 直线里程: adds the length of each segment.
void Fun_RectLen();                     // 计算 > 矩形边长: adds the side lengths of each rectangle.
void Fun_SpaceDiff();                   // 计算 > 空间距离差分: adds the distance between consecutive rows.
void Fun_Dposition();                   // 计算 > 定位误差: adds the positioning error of one position against another.
void Fun_ExtendLine();                  // 计算 > 线段延长: extends each segment of a segment file about its midpoint.
void Fun_PolarProj();                   // 计算 > 经纬极坐标投影: projects longitude and latitude columns onto a polar plane.
void Fun_GravEarth();                   // 计算 > 地球重力: adds the normal gravity of each row.
void Fun_Heftmoor();                    // 计算 > 重力处理: marine gravity processing driven by a configuration sheet.
void Fun_FIRProcess();                  // 计算 > 滤波处理: fIR filtering of chosen columns.
void Fun_IIRProcess();                  // 计算 > IIR滤波: first-order recursive filtering of chosen columns.
void Fun_DelayProcess();                // 计算 > 延时处理: shifts chosen columns by a number of rows.
void Fun_LonLatInteg();                 // 计算 > 经纬积分: integrates east and north velocities into longitude and latitude.
void Fun_GeneralInteg();                // 计算 > 一般积分: integrates chosen columns over time.
void Fun_MoveStd();                     // 计算 > 滑动方差: moving-window standard deviation of a difference of two columns.
void Fun_MoveGap();                     // 计算 > 滑动增量: moving-window increment statistic.
void Fun_MoveStdBatch();                // 计算 > 多配置滑动误差统计: moving-window error statistics for several configurations.
void Fun_MoveLonLatStd();               // 计算 > 滑动经纬中心化RMS: moving-window centred RMS of a position difference.
void MoveLonLatStatis();                // 计算 > 滑动定位误差统计量: moving-window positioning-error statistics. Menu only, never exported.
void Fun_MoveAR();                      // 计算 > 滑动AR: moving-window first-order autoregressive parameters.
void Fun_SameStatis();                  // 统计计算 > 相同分组_个数统计: counts the rows of each distinct value of a group column.
void Fun_SameDataStatis();              // 统计计算 > 相同分组_数值统计: gives statistics of a value column for each distinct group value.
void Fun_GroupStatis();                 // 统计计算 > 顺序分组统计: groups rows in their order and gives statistics per group.
void Fun_IntervalStatis();              // 统计计算 > 开区间分组统计: gives statistics of a value column per interval of an interval file.
void Fun_LineMileAll();                 // 统计计算 > 直线里程和(含过渡): shows the total length of all segments with their transitions.
void Fun_FileMile();                    // 统计计算 > 文件里程: gives the track length of each file.
void Fun_PlanLinearity();               // 统计计算 > 平面线性度: fits a straight line to each track and gives distance statistics.
void Fun_TimePartStatic();              // 统计计算 > 时序区间统计: the same statistics over time intervals cut from a parent file.
void Fun_MutiDposition();               // 统计计算 > 多配置统计量: multi-configuration statistics of positioning errors, columns or expressions.
void Fun_MergeStatic();                 // 统计计算 > 跨文件统计: gives statistics across files, driven by a configuration file.
void RectToGeo();                       // 列操作 > 大地<->直角: converts between geodetic and earth-centred Cartesian coordinates. Menu only, never exported.
void Fun_RowStatis();                   // 列操作 > 行统计: adds per-row statistics over chosen columns.
void Fun_SpaceSample();                 // 行处理 > 空间重采样: resamples a track at a fixed distance step.
void Fun_WrongSize();                   // 行处理 > 数值异常处理: repairs value outliers.
void Fun_WrongDiff();                   // 行处理 > 变化异常处理: repairs rate-of-change outliers.
void Fun_WrongStd();                    // 行处理 > 方差异常处理: repairs outliers outside a moving mean plus or minus k standard deviations.
void Fun_ModelAR();                     // 处理 > 模型AR: first-order autoregressive parameters of a whole file.
void Fun_MutiModelAR();                 // 处理 > 多配置模型AR: first-order autoregressive parameters for several configurations.
void Fun_MovPoint();                    // 处理 > 过点航行模拟: simulates a vessel track through the points of a file.
void Fun_MoveLine();                    // 处理 > 过线段航行模拟: simulates a vessel track along the segments of a file.

// File management and binary decoding.
void Fun_CodeSheep();                   // 编码协议 > 编码表: writes a table of the characters of a code page.
void Fun_Encode2ASC();                  // 编码协议 > 转为ANSI编码: converts Unicode and UTF-8 text files to the ANSI code page.
void Fun_FileToBin();                   // 编码协议 > H格式化: writes a hex dump of a file.
void Fun_BinaryMake();                  // 编码协议 > 二进制制作: encodes a text file into binary by a typed field list.
void Fun_BinaryBreak();                 // 编码协议 > 二进制解析: decodes a binary file into text by a typed field list.
void Fun_ProtocolBreak();               // 编码协议 > 协议解析: finds frames by their head bytes and decodes their fields into text rows.
void Fun_ProtTextBreak();               // 编码协议 > 文本解析: picks the sentences of a delimited text file that begin with a head string and writes their fields as columns.
void Fun_ProtocolExtract();             // 编码协议 > 协议提取: copies frames out of a raw file.
void Fun_CollectName();                 // 文件操作 > 收集文件名: writes chosen file names as a file-set file.
void Fun_FileSetName();                 // 文件操作 > 文件集文件名: expands a nested file set into a flat list of file names.
void Fun_JoinName();                    // 文件操作 > 合并文件名: merges the names listed in several file-set files.
void Fun_RootName();                    // 文件操作 > 目录文件名: lists the files of a chosen folder.
void Fun_FileReName();                  // 文件操作 > 文件管理: renames, deletes, copies or moves the files of one file set to the names of another.
void Fun_FileCompress();                // 文件操作 > 文件压缩: packs chosen files and folders into one ".dcl" archive.
void Fun_FileTime();                    // 文件操作 > 文件时间: lists or sets the creation and change times of files.
void Fun_FileTimeSet();                 // 文件操作 > 文件时间修改: sets file times from a table.
void Fun_FileSub();                     // 文件操作 > 文件分解: splits files by bytes, rows or split-format sections.
void Fun_FileMerge();                   // 文件操作 > 文件合并: merges files by bytes, rows or columns.
void Fun_FileSepSub();                  // 文件操作 > 分割式文件分解: splits a split-format file into sub-files or normalises it.
void Fun_NewFile();                     // 文件操作 > 新文件: generates a new data file whose columns are expressions of the row number.
void Fun_FileExpand();                  // 文件操作 > 文件扩张: repeats a file's content a number of times.
void Fun_FileRepair();                  // 文件操作 > 文件修复: deletes blank rows, misplaced comment rows and rows holding NUL bytes.
void Fun_FileReplace();                 // 文件操作 > 文件替换: replaces strings through a string map.
void Fun_FileJoin();                    // (no menu command): concatenates chosen files byte for byte.

}  // extern "C"
