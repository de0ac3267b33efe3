/*
 * Carries typed settings to and from the text held by SettingsStore. A setting object holds only
 * its section, key and, for some kinds, a default and limits, so its methods are const and share
 * no state beyond the store. The QdSettings functions build on these objects where a plain read is
 * not enough, as when a missing key must be told apart from a stored default.
 */
#include "shell/qdsettings.h"

#include "ui/settingsstore.h"

#include <algorithm>

bool BooleanSetting::read() const
{
    return SettingsStore::readBoolean(section(), key(), m_default);
}

void BooleanSetting::write(bool value) const
{
    SettingsStore::write(section(), key(), SettingsStore::formatBoolean(value));
}

qint32 WholeNumberSetting::read() const
{
    return read(m_lowest, m_highest);
}

// Only the limits come from the caller; m_valid still applies, and m_default is returned without a
// check against them, so the range passed has to contain it.
qint32 WholeNumberSetting::read(qint32 lowest, qint32 highest) const
{
    if (!SettingsStore::contains(section(), key()))
        return m_default;
    const std::optional<qint32> value = SettingsStore::parseWholeNumber(SettingsStore::read(section(), key()));
    // Both tests must pass: DefaultViewOnStartup allows 0 to 15, but a stored 9 fails
    // IsStartupWindow, so 0 is written back and returned.
    if (value && *value >= lowest && *value <= highest && (!m_valid || m_valid(*value)))
        return *value;
    write(m_default);
    return m_default;
}

void WholeNumberSetting::write(qint32 value) const
{
    SettingsStore::write(section(), key(), SettingsStore::formatWholeNumber(value));
}

float MeasureSetting::read(float defaultValue) const
{
    return SettingsStore::readMeasure(section(), key(), defaultValue);
}

void MeasureSetting::write(float value) const
{
    SettingsStore::write(section(), key(), SettingsStore::formatMeasure(value));
}

QString TextSetting::read(const QString &defaultValue) const
{
    return SettingsStore::read(section(), key(), defaultValue);
}

void TextSetting::write(const QString &value) const
{
    SettingsStore::write(section(), key(), value);
}

namespace QdSettings {

bool IsStartupWindow(qint32 window)
{
    return (window >= 0 && window <= 6) || window == 15;
}

QString QdFile::DefaultQdFileName(const QString &strAppPath)
{
    // No separator is added, so strAppPath must already end with one.
    return strAppPath + QStringLiteral("My Family.cwl");
}

TextSetting RecentFiles::Entry(int n)
{
    static constexpr const char *keys[Count] = {"1", "2", "3", "4", "5"};
    Q_ASSERT(n >= 1 && n <= Count);
    // Where Q_ASSERT is compiled out, the clamp keeps the index inside the array: 0 gives key "1",
    // 9 gives key "5".
    return TextSetting("RecentFiles", keys[std::clamp(n, 1, Count) - 1]);
}

MainFormPlacement ReadMainForm(float screenWidthTwips, float screenHeightTwips)
{
    MainFormPlacement placement;
    placement.left = MainForm::Left.read();
    placement.top = MainForm::Top.read();
    placement.width = std::min(MainForm::Width.read(screenWidthTwips), screenWidthTwips);
    placement.height = std::min(MainForm::Height.read(screenHeightTwips), screenHeightTwips);

    // The limits of WindowState span all of qint32, so a stored 7 passes read() and matches
    // neither branch.
    const qint32 state = MainForm::WindowState.read();
    if (state == 1)
        placement.windowState = 2;   // never open minimised
    else if (state == 0 || state == 2)
        placement.windowState = state;
    return placement;
}

qint32 ChartTypeToStore(qint32 lngShownType, bool blnCycleShow, qint32 lngLastType)
{
    if (!blnCycleShow)
        return lngShownType;
    const qint32 next = lngShownType + 1;
    // With a last type of 11, 4 gives 5 and 11 gives 0.
    return next > lngLastType ? 0 : next;
}

qint32 ReadAccountTypeColWidth()
{
    const WholeNumberSetting &setting = AccountView::AccountTypeColWidth;
    // Tested first because read() would answer a missing key with 900.
    if (!SettingsStore::contains(setting.section(), setting.key()))
        return AccountView::AccountTypeColMissingWidth;
    return setting.read();
}

qint32 ReadChartReportType(const QList<qint32> &buttonTags)
{
    const WholeNumberSetting &setting = ChartReport::ChartReportType;
    if (buttonTags.isEmpty())
        return 0;
    const qint32 first = buttonTags.first();
    if (!SettingsStore::contains(setting.section(), setting.key()))
        return first;
    // Membership is tested instead of a range because tags may have gaps: with tags 1 and 3, a
    // stored 2 is refused.
    const std::optional<qint32> value = SettingsStore::parseWholeNumber(SettingsStore::read(setting.section(), setting.key()));
    if (value && buttonTags.contains(*value))
        return *value;
    setting.write(first);
    return first;
}

}  // namespace QdSettings
