// The start times other programs write: every common form read to the same date and time, and
// what is no date taken for none.
#include <gtest/gtest.h>

#include "spectrumfile/StartTimeText.h"
#include "tests/support/GTestQString.h"

namespace {

struct StartCase {
    const char* Text;
    QDateTime Expected; // invalid: not read
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << '"' << c.Text << '"';
}

QDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

class StartTimeForm : public testing::TestWithParam<StartCase> {};

TEST_P(StartTimeForm, IsReadToItsDateAndTime) {
    const std::optional<QDateTime> read = ParseStartTime(QString::fromUtf8(GetParam().Text));
    if (!GetParam().Expected.isValid()) {
        EXPECT_FALSE(read) << read->toString(Qt::ISODateWithMs).toStdString();
        return;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, GetParam().Expected) << read->toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(read->timeSpec(), GetParam().Expected.timeSpec());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StartTimeForm,
    testing::Values(
        // ISO 8601 and what programs make of it
        StartCase{"2014-01-12T15:12:28", At(2014, 1, 12, 15, 12, 28)},
        StartCase{"2014-01-12T15:12:28.250", At(2014, 1, 12, 15, 12, 28, 250)},
        StartCase{"2014-01-12T15:12:28Z", QDateTime(QDate(2014, 1, 12), QTime(15, 12, 28), Qt::UTC)},
        StartCase{"2014-01-12T15:12:28+01:00",
                  QDateTime(QDate(2014, 1, 12), QTime(15, 12, 28), Qt::OffsetFromUTC, 3600)},
        StartCase{"2014-01-12 15:12:28-0500",
                  QDateTime(QDate(2014, 1, 12), QTime(15, 12, 28), Qt::OffsetFromUTC, -18000)},
        StartCase{"2014-01-12T3:12:28 PM", At(2014, 1, 12, 15, 12, 28)},
        StartCase{"2014-01-12T12:05:00 AM", At(2014, 1, 12, 0, 5, 0)},
        StartCase{"2014-01-12T12:05:00 PM", At(2014, 1, 12, 12, 5, 0)},
        StartCase{"2014-01-12 3:12:28PM", At(2014, 1, 12, 15, 12, 28)},
        // the US order of IAEA SPE and MAESTRO
        StartCase{"01/12/2014 3:12:28 PM", At(2014, 1, 12, 15, 12, 28)},
        StartCase{"01/12/2014 3:12:28 p.m.", At(2014, 1, 12, 15, 12, 28)},
        StartCase{"09/17/2012 13:41:07.0", At(2012, 9, 17, 13, 41, 7)},
        StartCase{"09/17/2012 13:41:07.123456", At(2012, 9, 17, 13, 41, 7, 123)},
        StartCase{"3/7/2025 9:05:00", At(2025, 3, 7, 9, 5, 0)},
        StartCase{"3/7/2025 9:05", At(2025, 3, 7, 9, 5, 0)},
        StartCase{"12/15/26 09:05:00", At(2026, 12, 15, 9, 5, 0)},
        StartCase{"17/09/2012 13:41:07", At(2012, 9, 17, 13, 41, 7)}, // no 17th month: the day
        // the European orders and months by name
        StartCase{"28.08.2012 16:12:26", At(2012, 8, 28, 16, 12, 26)},
        StartCase{"2025.03.07. 9:05:00", At(2025, 3, 7, 9, 5, 0)},
        StartCase{"17-09-2012 13:41", At(2012, 9, 17, 13, 41, 0)},
        StartCase{"17-Sep-2012 13:41:07", At(2012, 9, 17, 13, 41, 7)},
        StartCase{"12-JAN-14 15:12:28", At(2014, 1, 12, 15, 12, 28)},
        StartCase{"  2026-12-16  ", At(2026, 12, 16, 0, 0, 0)},
        // no date
        StartCase{"Tuesday night", QDateTime()}, StartCase{"", QDateTime()}, StartCase{"+00:00", QDateTime()},
        StartCase{"13/13/2014 10:00:00", QDateTime()}, StartCase{"02/30/2014 10:00:00", QDateTime()},
        StartCase{"01/12/2014 25:00:00", QDateTime()}, StartCase{"01/12/2014 13:00:00 PM", QDateTime()},
        StartCase{"01/12/2014 0:10:00 AM", QDateTime()}, StartCase{"01/12/2014 10:61:00", QDateTime()},
        StartCase{"01/12/2014 10:00:00 tomorrow", QDateTime()},
        StartCase{"2014-01-12T10:00:00+25:00", QDateTime()}, StartCase{"1/2/3/4 10:00", QDateTime()}));

TEST(StartTimeText, MonthsAreNamedInEnglishInAnyCase) {
    EXPECT_EQ(MonthOfName(u"Jan"), 1);
    EXPECT_EQ(MonthOfName(u"SEP"), 9);
    EXPECT_EQ(MonthOfName(u"dec"), 12);
    EXPECT_EQ(MonthOfName(u"Sept"), 0);
    EXPECT_EQ(MonthOfName(u"okt"), 0);
}

} // namespace
