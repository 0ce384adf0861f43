/*
 * Tests how SdrDxSenderFilter decides whether a datagram's sender is local. The static
 * isLocalSender is checked against given subnet lists. A default-built filter must accept every
 * address of this machine. Loopback counts as local even with no subnets. IPv4-mapped IPv6 forms
 * are matched like plain IPv4, on the sender's side and on the subnet's side.
 */
#include "radio/SdrDxSenderFilter.h"

#include <QNetworkInterface>
#include <QtTest>

using Subnet = SdrDxSenderFilter::Subnet;

class SdrDxSenderFilterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isLocalSender_data();
    void isLocalSender();
    void machineAddressesAreLocal();
};

void SdrDxSenderFilterTest::isLocalSender_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QList<Subnet>>("subnets");
    QTest::addColumn<bool>("local");

    // One IPv4 /24 and one IPv6 /64, so each address family is matched against its own prefix.
    const QList<Subnet> lan{{QHostAddress("192.168.1.20"), 24}, {QHostAddress("fd00:1::5"), 64}};

    QTest::newRow("IPv4 loopback") << "127.0.0.1" << QList<Subnet>{} << true;
    // Every address in 127/8 counts as loopback, not only 127.0.0.1.
    QTest::newRow("other 127 address") << "127.3.2.1" << QList<Subnet>{} << true;
    QTest::newRow("IPv6 loopback") << "::1" << QList<Subnet>{} << true;
    QTest::newRow("loopback in IPv6 form") << "::ffff:127.0.0.1" << QList<Subnet>{} << true;
    QTest::newRow("own subnet") << "192.168.1.77" << lan << true;
    QTest::newRow("own subnet in IPv6 form") << "::ffff:192.168.1.77" << lan << true;
    QTest::newRow("own IPv6 subnet") << "fd00:1::99" << lan << true;
    QTest::newRow("neighbouring subnet") << "192.168.2.77" << lan << false;
    QTest::newRow("foreign address") << "203.0.113.9" << lan << false;
    QTest::newRow("foreign IPv6 address") << "2001:db8::1" << lan << false;
    QTest::newRow("no interfaces known") << "192.168.1.77" << QList<Subnet>{} << false;
    // A zero-length prefix would contain every address, and the filter must not take it as a local
    // net.
    QTest::newRow("a zero-length prefix is not a local net")
        << "203.0.113.9" << QList<Subnet>{{QHostAddress("10.0.0.1"), 0}} << false;
    QTest::newRow("own subnet given in IPv6 form")
        << "10.1.2.3" << QList<Subnet>{{QHostAddress("::ffff:10.1.0.1"), 16}} << true;
    // An empty string gives a null QHostAddress, which is expected to be refused.
    QTest::newRow("null sender") << "" << lan << false;
}

void SdrDxSenderFilterTest::isLocalSender()
{
    QFETCH(QString, sender);
    QFETCH(QList<Subnet>, subnets);
    QFETCH(bool, local);
    QCOMPARE(SdrDxSenderFilter::isLocalSender(QHostAddress(sender), subnets), local);
}

void SdrDxSenderFilterTest::machineAddressesAreLocal()
{
    // The filter is built without subnets, so the test expects it to learn the machine's
    // interfaces itself; the message names any address it refuses.
    SdrDxSenderFilter filter;
    for (const QHostAddress& own : QNetworkInterface::allAddresses())
        QVERIFY2(filter.accepts(own), qPrintable(own.toString()));
}

QTEST_APPLESS_MAIN(SdrDxSenderFilterTest)
#include "tst_sdrdx_sender_filter.moc"
