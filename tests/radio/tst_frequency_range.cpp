/*
 * Checks FrequencyRange::isReceivable against a table: 1 through 2,000,000 kHz, fractions
 * included, are receivable, and values below or above that range, infinities and NaN are not.
 */
#include "radio/FrequencyRange.h"

#include <QtTest>
#include <limits>

class FrequencyRangeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void receivable_data();
    void receivable();
};

void FrequencyRangeTest::receivable_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<bool>("receivable");

    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("9650") << 9650.0 << true;
    QTest::newRow("1 kHz, the lowest") << 1.0 << true;
    QTest::newRow("2,000,000 kHz, the highest") << 2000000.0 << true;
    QTest::newRow("fraction of a kHz") << 7255.5 << true;
    QTest::newRow("just below 1 kHz") << 0.999 << false;
    QTest::newRow("1 Hz") << 0.001 << false;
    QTest::newRow("0") << 0.0 << false;
    // -0.0 compares equal to 0.0, so it falls below the 1 kHz bound like zero.
    QTest::newRow("negative zero") << -0.0 << false;
    QTest::newRow("negative") << -7300.0 << false;
    QTest::newRow("just above 2 GHz") << 2000000.001 << false;
    QTest::newRow("10^20 kHz") << 1e20 << false;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << false;
    QTest::newRow("infinity") << inf << false;
    QTest::newRow("negative infinity") << -inf << false;
    // NaN compares false with every bound; the row expects it to be refused all the same.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
}

void FrequencyRangeTest::receivable()
{
    QFETCH(double, kHz);
    QTEST(FrequencyRange::isReceivable(kHz), "receivable");
}

QTEST_APPLESS_MAIN(FrequencyRangeTest)
#include "tst_frequency_range.moc"
