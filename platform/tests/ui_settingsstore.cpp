// Tests of SettingsStore: the conversions of the four kinds and the read-and-repair rule, on a
// settings file of the test's own.
#include "ui/settingsstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

namespace {

// Checks how SettingsStore turns stored text into booleans, whole numbers and measures, and when
// reading or writing touches the file. The conversion tests need no file and stand alone; the
// others use this fixture, which points the store at a file in a fresh temporary folder. There a
// text is written raw, read through a typed call and read raw again, so that a repair made by the
// typed read becomes visible. Tests about saving compare the file's inode before and after.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SettingsStore::setFile(folder.filePath(QStringLiteral("Coinwell.ini")));
    }
    // The path is kept by the store, not by the fixture. Left in place it would name a folder that
    // is deleted with the fixture, and the location test below would not see the user's own path.
    void TearDown() override { SettingsStore::setFile(QString()); }

    QTemporaryDir folder;
};

// No value means the text cannot be read as a boolean, which is different from reading it as
// false.
struct BooleanCase {
    const char *text;
    std::optional<bool> value;
};

TEST(SettingsKindsTest, booleansReadWordsInAnyCaseAndNumbers)
{
    // Spaces around a word are ignored, and a number is true unless it is zero, so both -1 and 2.5
    // are true. A word like yes is not accepted.
    const BooleanCase cases[] = {
        {"True", true}, {"false", false}, {" TRUE ", true}, {"-1", true}, {"0", false},
        {"2.5", true},  {"yes", std::nullopt}, {"", std::nullopt},
    };
    for (const BooleanCase &c : cases)
        EXPECT_EQ(SettingsStore::parseBoolean(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(SettingsStore::formatBoolean(true), QStringLiteral("True"));
}

struct WholeNumberCase {
    const char *text;
    std::optional<qint32> value;
};

TEST(SettingsKindsTest, wholeNumbersRoundHalvesToEvenWithin32Bits)
{
    // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. One past
    // either end of the 32-bit range gives no value instead of wrapping round.
    const WholeNumberCase cases[] = {
        {"5", 5},          {" 2160", 2160}, {"2.5", 2},        {"3.5", 4},
        {"-2.5", -2},      {"1e3", 1000},   {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const WholeNumberCase &c : cases)
        EXPECT_EQ(SettingsStore::parseWholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(SettingsKindsTest, measuresAreSinglePrecisionNumbers)
{
    EXPECT_EQ(SettingsStore::parseMeasure(QStringLiteral("1234.5")), 1234.5f);
    EXPECT_EQ(SettingsStore::parseMeasure(QStringLiteral("-60")), -60.0f);
    EXPECT_EQ(SettingsStore::parseMeasure(QStringLiteral("wide")), std::nullopt);
    // The largest single precision number is about 3.4e38, so this text gives no value rather than
    // infinity.
    EXPECT_EQ(SettingsStore::parseMeasure(QStringLiteral("1e40")), std::nullopt);
    EXPECT_EQ(SettingsStore::formatMeasure(13245.75f), QStringLiteral("13245.75"));
    // 0.1 has no exact binary form; the text must carry enough digits to lead back to the very
    // same float.
    EXPECT_EQ(SettingsStore::parseMeasure(SettingsStore::formatMeasure(0.1f)), 0.1f);
}

TEST_F(SettingsStoreTest, missingKeyGivesTheDefaultAndWritesNothing)
{
    // The last three arguments are the default, the least and the greatest value allowed.
    EXPECT_EQ(SettingsStore::readWholeNumber(QStringLiteral("AccountView"), QStringLiteral("ViewType"), 3, 0, 3), 3);
    EXPECT_TRUE(SettingsStore::readBoolean(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), true));
    EXPECT_EQ(SettingsStore::readMeasure(QStringLiteral("MainForm"), QStringLiteral("Left"), 0), 0.0f);
    EXPECT_EQ(SettingsStore::read(QStringLiteral("QdFile"), QStringLiteral("Name"), QStringLiteral("x.cwl")),
              QStringLiteral("x.cwl"));
    // The fixture names the file without creating it, so its absence shows that none of the four
    // reads saved a default.
    EXPECT_FALSE(QFile::exists(SettingsStore::fileName()));
}

// The text before the read, the number the read gives, and the text found in the file afterwards.
struct RepairCase {
    const char *stored;
    qint32 expected;
    const char *storedAfter;
};

TEST_F(SettingsStoreTest, unusableValueIsReplacedByTheDefaultWrittenBack)
{
    // DefaultViewOnStartup-like: a whole number from 0 to 15, default 0.
    const RepairCase cases[] = {
        {"15", 15, "15"}, {"6", 6, "6"}, {"16", 0, "0"}, {"-1", 0, "0"}, {"six", 0, "0"}, {"5.5", 6, "5.5"},
    };
    // A text that can be used is left as it stands: 5.5 reads as 6, which is within 0 to 15, and
    // stays 5.5 in the file. 16 is a number but out of range, so it is replaced just as the word
    // is.
    for (const RepairCase &c : cases) {
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("DefaultViewOnStartup"), QString::fromLatin1(c.stored));
        EXPECT_EQ(SettingsStore::readWholeNumber(QStringLiteral("General"), QStringLiteral("DefaultViewOnStartup"), 0, 0, 15),
                  c.expected)
            << c.stored;
        // A raw read, which must come after the typed one because that is what does the repair.
        EXPECT_EQ(SettingsStore::read(QStringLiteral("General"), QStringLiteral("DefaultViewOnStartup")),
                  QString::fromLatin1(c.storedAfter))
            << c.stored;
    }
    SettingsStore::write(QStringLiteral("ChartOfTheDay"), QStringLiteral("CycleShow"), QStringLiteral("maybe"));
    EXPECT_FALSE(SettingsStore::readBoolean(QStringLiteral("ChartOfTheDay"), QStringLiteral("CycleShow"), false));
    EXPECT_EQ(SettingsStore::read(QStringLiteral("ChartOfTheDay"), QStringLiteral("CycleShow")), QStringLiteral("False"));
    SettingsStore::write(QStringLiteral("MainForm"), QStringLiteral("Width"), QStringLiteral("wide"));
    EXPECT_EQ(SettingsStore::readMeasure(QStringLiteral("MainForm"), QStringLiteral("Width"), 15360), 15360.0f);
    // The default is written back in the store's own format, a whole measure without decimals.
    EXPECT_EQ(SettingsStore::read(QStringLiteral("MainForm"), QStringLiteral("Width")), QStringLiteral("15360"));
}

TEST_F(SettingsStoreTest, sectionsKeepTheirKeysApartAndTextsComeBackWhole)
{
    // The comma and the spaces are the point: the path must come back as one text, not split or
    // shortened.
    const QString path = QStringLiteral("/home/me/Coinwell, family/My Family.cwl");
    SettingsStore::write(QStringLiteral("RecentFiles"), QStringLiteral("1"), path);
    SettingsStore::write(QStringLiteral("PayeeView"), QStringLiteral("ViewType"), QStringLiteral("2"));
    SettingsStore::write(QStringLiteral("CategoryView"), QStringLiteral("ViewType"), QStringLiteral("1"));
    EXPECT_EQ(SettingsStore::read(QStringLiteral("RecentFiles"), QStringLiteral("1")), path);
    EXPECT_EQ(SettingsStore::read(QStringLiteral("PayeeView"), QStringLiteral("ViewType")), QStringLiteral("2"));
    EXPECT_EQ(SettingsStore::read(QStringLiteral("CategoryView"), QStringLiteral("ViewType")), QStringLiteral("1"));
    SettingsStore::remove(QStringLiteral("PayeeView"), QStringLiteral("ViewType"));
    EXPECT_FALSE(SettingsStore::contains(QStringLiteral("PayeeView"), QStringLiteral("ViewType")));
}

// The settings file's inode: a save replaces the file, so a new inode means it was written.
ino_t fileIdentity(const QString &path)
{
    struct stat info {};
    // 0 stands for a file that cannot be found, so callers have to rule it out before comparing
    // two results.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(SettingsStoreTest, writeChangedSavesOnlyWhenAKeyDiffers)
{
    const QString section = QStringLiteral("RecentFiles");
    SettingsStore::write(section, QStringLiteral("1"), QStringLiteral("/A.cwl"));
    // Stored with an empty text, so that key 2 is present but empty, unlike key 3, which is
    // missing until the second case.
    SettingsStore::write(section, QStringLiteral("2"), QString());
    const QList<std::pair<QString, QString>> stored{{QStringLiteral("1"), QStringLiteral("/A.cwl")},
                                                    {QStringLiteral("2"), QString()}};
    struct Case {
        const char *name;
        QList<std::pair<QString, QString>> values;
        bool saved;
    } cases[] = {
        {"every key as stored", stored, false},
        {"a missing key, even empty", stored + QList<std::pair<QString, QString>>{{QStringLiteral("3"), QString()}}, true},
        {"a changed text", {{QStringLiteral("1"), QStringLiteral("/B.cwl")}, {QStringLiteral("2"), QString()}}, true},
        {"an emptied text", {{QStringLiteral("1"), QString()}}, true},
    };
    // The cases build on one another in the same file: the second adds key 3, the third changes
    // key 1 to /B.cwl and the fourth empties it. The unchanged case has to run first, while the
    // file still holds what was stored above.
    for (const Case &c : cases) {
        const ino_t before = fileIdentity(SettingsStore::fileName());
        ASSERT_NE(before, ino_t{0});
        SettingsStore::writeChanged(section, c.values);
        EXPECT_EQ(fileIdentity(SettingsStore::fileName()) != before, c.saved) << c.name;
        for (const auto &[key, value] : c.values) {
            EXPECT_TRUE(SettingsStore::contains(section, key)) << c.name;
            // The default none tells a key stored empty from a missing one, which would read as
            // none.
            EXPECT_EQ(SettingsStore::read(section, key, QStringLiteral("none")), value) << c.name;
        }
    }
}

TEST_F(SettingsStoreTest, writeChangedWritesAHandEditedListBackAsOneText)
{
    QFile file(SettingsStore::fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Without quotes the comma makes this a list of two items in the settings format, as a user
    // might type it.
    file.write("[RecentFiles]\n1=/a,b.cwl\n");
    file.close();
    const QString text = QStringLiteral("/a,b.cwl");
    // Read as text, the list already equals the value written below. The save expected there
    // therefore depends on how the value is stored, not just on what it reads as.
    ASSERT_EQ(SettingsStore::read(QStringLiteral("RecentFiles"), QStringLiteral("1")), text);
    const ino_t before = fileIdentity(SettingsStore::fileName());
    SettingsStore::writeChanged(QStringLiteral("RecentFiles"), {{QStringLiteral("1"), text}});
    EXPECT_NE(fileIdentity(SettingsStore::fileName()), before);
    // Opening goes by name again, so this reads the file that took the old one's place.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("1=\"/a,b.cwl\"")) << "the text is quoted as one";
}

TEST(SettingsLocationTest, userStoreIsPerOrganisationAndProgramAndHonoursTestMode)
{
    // Test mode moves Qt's standard folders under .qttest, away from the user's real settings. It
    // holds for the whole process, so it is switched off again at the end.
    QStandardPaths::setTestModeEnabled(true);
    const QString file = SettingsStore::fileName();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Tessivane/Coinwell.ini"))) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral(".qttest"))) << file.toStdString();
    QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
