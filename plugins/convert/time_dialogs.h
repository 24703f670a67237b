/*
 * Declares one dialog class per time conversion, each with public members that hold the control
 * values and a params() that packs them for the conversion. Members set before the dialog is shown
 * serve as its starting values. Defaults such as 15 leap seconds and the year 2012 repeat those of
 * the parameter structs, so a change has to be made in both headers.
 */
#pragma once
// The dialogs of the six time conversions.
#include <cstdint>
#include <string>

#include "plugins/convert/conversion_dialog.h"
#include "plugins/convert/time_convert.h"

namespace varnesk {

// Control ids of the templates GPSTOUTC (5000), UTCTOGPS (11001), UTCTOHMS
// (5003), HMSTOUTC (5004), YDAYTOUTC (11013) and UTCTOYDAY (11000).
enum : int {
    IDC_GPS_WEEK = 5000,
    IDC_GPS_SECOND = 5015,
    IDC_LEAP = 11000,             // 跳秒
    IDC_DAYTIME = 11001,          // 增加每天秒时间列
    IDC_UTC = 11002,
    IDC_ADDED_TIME = 11003,       // the column added to the UTC one
    IDC_ADD_TIME = 11015,         // 附加时间 (UTCTOGPS, UTCTOYDAY)
    IDC_HMS_ADD_TIME = 11007,     // 附加时间列 (UTCTOHMS)
    // Has the same value as IDC_PICK_COLUMNS. This works because no template holds both: UTCTOHMS
    // has no pick button, and HMSTOUTC uses IDC_HMSTOUTC_ZONE for its zone box.
    IDC_HMS_ZONE = 11008,         // 时区调整 (UTCTOHMS)
    IDC_ZONE_HOURS = 11014,
    IDC_HMS_COLUMNS = 11009,      // 年月日时分秒
    IDC_HMSTOUTC_ZONE = 11010,    // 时区调整 (HMSTOUTC)
    // Ids need to be unique within a template, not across them, so check 11008 against
    // IDC_HMS_ZONE before using this button in another dialog.
    IDC_PICK_COLUMNS = 11008,     // 选择 (HMSTOUTC, YDAYTOUTC)
    IDC_YEAR = 11012,
    IDC_YEAR_SPIN = 11013,
    IDC_YDAY_COLUMNS = 11011,     // 日时分秒
};

class CGpsToUtcDlg : public CConversionDlg {
public:
    explicit CGpsToUtcDlg(const std::string& columnLine);
    GpsToUtcParams params() const;

    std::string m_strWeek, m_strSecond;
    double m_dLeap = 15.0;
    // Check box states are kept as int for dx.check and become bool through ticked() in params().
    int m_nDayTime = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CUtcToGpsDlg : public CConversionDlg {
public:
    explicit CUtcToGpsDlg(const std::string& columnLine);
    UtcToGpsParams params() const;

    std::string m_strUtc, m_strAdded;
    int m_nAddTime = 0;
    // Whole seconds, where CGpsToUtcDlg accepts a fraction.
    int32_t m_nLeap = 15;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CUtcToHmsDlg : public CConversionDlg {
public:
    explicit CUtcToHmsDlg(const std::string& columnLine);
    UtcToHmsParams params() const;

    std::string m_strUtc, m_strAdded;
    int m_nAddTime = 0;
    // Takes effect through m_nZone; at 0 there the hours are still kept and passed on.
    int32_t m_nZoneHours = 0;
    int m_nZone = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CHmsToUtcDlg : public CConversionDlg {
public:
    explicit CHmsToUtcDlg(const std::string& path);
    HmsToUtcParams params() const;

    std::string m_strColumns;
    int m_nDayTime = 0;
    int32_t m_nZoneHours = 0;
    int m_nZone = 0;

protected:
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CYearDayToUtcDlg : public CConversionDlg {
public:
    explicit CYearDayToUtcDlg(const std::string& path);
    YearDayToUtcParams params() const;

    uint32_t m_nYear = 2012;
    std::string m_strColumns;
    int m_nDayTime = 0;

protected:
    // Overridden for the year spin, which the base does not set up.
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

class CUtcToYearDayDlg : public CConversionDlg {
public:
    explicit CUtcToYearDayDlg(const std::string& columnLine);
    UtcToYearDayParams params() const;

    uint32_t m_nYear = 2012;
    std::string m_strUtc, m_strAdded;
    int m_nDayTime = 0;
    int m_nAddTime = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange& dx) override;
};

}  // namespace varnesk
