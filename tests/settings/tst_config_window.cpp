/*
 * Tests the configuration window through the App, the way a user reaches it: the menu command
 * opens it, the tests drive its controls, press OK, Return, Cancel, Escape or the close box, and
 * then check the Preferences the App holds. Each test builds a TestPlatform that supplies fake
 * serial ports, a clock, folders and download URLs, then an App over its services, usually calls
 * ReadPrefs, and opens the window with openConfiguration. Only one window exists at a time: asking
 * again returns the open one, and closing deletes it later, so a test that reopens must first call
 * closeAndWait. The helpers reduce the six link controls to a list of enabled flags, which is
 * compared against tables written in the same order. One test builds ConfigWindow directly from
 * Preferences and link rows to show that enabling follows each row's settings rather than the
 * type's name.
 */
#include "LocalHttpServer.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/EIBIWIndow.h"
#include "settings/ConfigWindow.h"
#include "tests/support/TestPlatform.h"
#include "update/ScheduleUpdateCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The serial, CI-V and UDP controls, in the order of the enable table.
QList<QWidget*> interfaceControls(ConfigWindow* w)
{
    // This order fixes the meaning of every expected QList<bool> in this file, such as the enable
    // table and the checks after reopening. Reordering these six entries would silently swap what
    // each table position means.
    return {w->SerialPopup(),     w->BaudPopup(),          w->PopupBytes(),
            w->TextFieldCivAdr(), w->TextFieldUdpRxPort(), w->TextFieldUdpTxPort()};
}

// Example: with the Icom type chosen, the result is {true, true, true, true, false, false},
// because serial, baud, bytes and CI-V are enabled and the two UDP fields are not.
QList<bool> enabledStates(ConfigWindow* w)
{
    QList<bool> states;
    for (QWidget* control : interfaceControls(w))
        states.append(control->isEnabled());
    return states;
}

// When the row is missing, QVERIFY2 returns only from this helper. The test is still marked
// failed, but the caller goes on with the popup left unchanged.
void choose(QComboBox* popup, const QString& row)
{
    // QComboBox::findText matches exact, case-sensitive text by default, so the row must be
    // spelled exactly as the popup shows it, for example "115200 (not in list)" and not "115200".
    const int index = popup->findText(row);
    QVERIFY2(index >= 0, qPrintable(row));
    // The tests rely on the window reacting to this index change as it would to a user's pick, for
    // example by re-enabling controls. Setting the index that is already current does not count as
    // a change.
    popup->setCurrentIndex(index);
}

// Opens the window from the menu command, as the user does.
ConfigWindow* openConfiguration(App& app)
{
    // This calls the handler behind the menu item. openConfigWindow then returns the window the
    // handler opened or raised, and returns null once that window has been deleted.
    app._ConfigurationItem_Action();
    return app.openConfigWindow();
}

// Closing deletes the window once the event loop runs; wait for that.
bool closeAndWait(App& app, ConfigWindow* window)
{
    // A null pointer means OK, Return or Cancel has already closed the window. In that case only
    // the deferred deletion is left to run.
    if (window)
        window->close();
    // This runs any pending deleteLater events so the closed window is actually destroyed.
    // qWaitFor then keeps the event loop turning for up to 5000 ms until the App no longer reports
    // a window, and returns false on timeout so that callers can QVERIFY it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QTest::qWaitFor([&] { return app.openConfigWindow() == nullptr; }, 5000);
}

// A header line and one schedule entry. outsideChangesSurviveOk serves it both as the new-schedule
// file and as the season file, so that those downloads succeed.
const QByteArray schedule = "kHz;Time\n6005;0000-2400;;D;Always D;G;Eu\n";

} // namespace

class ConfigWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstOpenWithoutPreferences()
    {
        TestPlatform platform;
        platform.serialPorts = {QStringLiteral("ttyS0"), QStringLiteral("/tmp/radio")};
        App app(platform.services());
        app.ReadPrefs();
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // The content area is a fixed 700 x 400; everyControlIsFoundByName checks every control
        // against this rectangle.
        QCOMPARE(w->windowTitle(), QStringLiteral("Configuration"));
        QCOMPARE(w->centralWidget()->size(), QSize(700, 400));
        QCOMPARE(w->minimumSize(), QSize(64, 64));
        // Because OK is the default button, Return pressed in a line edit presses it, which
        // okStoresConvertedValuesAndReturnPressesIt relies on.
        QVERIFY(w->PushButton1()->isDefault());
        QCOMPARE(w->PushButton1()->text(), QStringLiteral("OK"));

        QCOMPARE(w->PopupMenuRadioInterfaceType()->currentText(), QStringLiteral("None"));
        // Three rows: "None" comes first, then the two fake ports in the order the platform lists
        // them, so row 2 is the second port.
        QCOMPARE(w->SerialPopup()->count(), 3);
        QCOMPARE(w->SerialPopup()->itemText(2), QStringLiteral("/tmp/radio"));
        QCOMPARE(w->SerialPopup()->currentText(), QStringLiteral("None"));
        // There are 14 baud rows when the stored rate is one of them. baudRows shows that a rate
        // outside the list adds a 15th row.
        QCOMPARE(w->BaudPopup()->count(), 14);
        QCOMPARE(w->BaudPopup()->currentText(), QStringLiteral("9600"));
        QCOMPARE(w->PopupBytes()->currentText(), QStringLiteral("4"));
        // The CI-V address is shown as two upper-case hex digits, so the default 4 appears as
        // "04".
        QCOMPARE(w->TextFieldCivAdr()->text(), QStringLiteral("04"));
        QCOMPARE(w->TextFieldUdpRxPort()->text(), QStringLiteral("58083"));
        QCOMPARE(w->TextFieldUdpTxPort()->text(), QStringLiteral("58084"));
        QCOMPARE(w->TextFieldMinFreq()->text(), QStringLiteral("0"));
        QCOMPARE(w->TextFieldMaxFreq()->text(), QStringLiteral("90000"));
        QCOMPARE(w->TextFieldSetMult()->text(), QStringLiteral("1"));
        QCOMPARE(w->TextFieldFreqMult()->text(), QStringLiteral("1"));
        QVERIFY(w->CheckBoxScrollEntries()->isChecked());
        QVERIFY(!w->CheckBoxDebugInHex()->isChecked());
        for (QLineEdit* field :
             {w->TextFieldOpenCmd(), w->TextFieldCloseCmd(), w->TextFieldSetFreqCmd(),
              w->TextFieldFormat(), w->TextFieldSuffix(), w->TextFieldPollCmd(),
              w->TextFieldTrigger(), w->TextFieldRecSuffix()}) {
            QVERIFY(field->text().isEmpty());
            // The Generic fields are for the Generic type only; a first start has None.
            QVERIFY(!field->isEnabled());
        }
        // With the None type, all six link controls start disabled; the enable table covers the
        // other types.
        QCOMPARE(enabledStates(w), QList<bool>(6, false));
    }

    void everyControlIsFoundByName()
    {
        // ReadPrefs is not called here. The window opens from the Preferences the App holds right
        // after it is constructed.
        TestPlatform platform;
        App app(platform.services());
        ConfigWindow* w = openConfiguration(app);
        const char* names[] = {"CheckBoxScrollEntries",
                               "Label8",
                               "TextFieldMinFreq",
                               "Label9",
                               "TextFieldMaxFreq",
                               "Label4",
                               "PopupMenuRadioInterfaceType",
                               "Label1",
                               "SerialPopup",
                               "Label2",
                               "BaudPopup",
                               "CheckBoxDebugInHex",
                               "Label3",
                               "PopupBytes",
                               "Label5",
                               "TextFieldCivAdr",
                               "Label6",
                               "TextFieldUdpRxPort",
                               "Label7",
                               "TextFieldUdpTxPort",
                               "Label10",
                               "TextFieldOpenCmd",
                               "Label11",
                               "TextFieldCloseCmd",
                               "Label12",
                               "TextFieldSetFreqCmd",
                               "Label13",
                               "TextFieldFormat",
                               "TextFieldSetMult",
                               "Label14",
                               "TextFieldSuffix",
                               "Label15",
                               "TextFieldPollCmd",
                               "Label16",
                               "TextFieldTrigger",
                               "Label18",
                               "TextFieldFreqMult",
                               "Label19",
                               "TextFieldRecSuffix",
                               "PushButton1"};
        for (const char* name : names) {
            // findChild searches the whole tree of children by object name. A renamed control
            // therefore fails with its expected name as the message.
            QWidget* control = w->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(control, name);
            // Every control lies inside the 700 x 400 content.
            QVERIFY2(w->centralWidget()->rect().contains(control->geometry()), name);
        }
    }

    void enableTable_data()
    {
        // Each row pairs a type with the expected flags for the six interface controls, in
        // interfaceControls order. Generic needs a port and speed but no CI-V settings. Rigctl
        // enables none of these six, and its host and port fields are checked in
        // onlyTheChosenTypesFieldsAreEnabled.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<bool>>("enabled"); // serial, baud, bytes, CI-V, UDP rx, UDP tx
        QTest::newRow("None") << "None" << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("Generic") << "Generic"
                                 << QList<bool>{true, true, false, false, false, false};
        QTest::newRow("Icom") << "Icom" << QList<bool>{true, true, true, true, false, false};
        QTest::newRow("SdrDx") << "SdrDx" << QList<bool>{false, false, false, false, true, true};
        QTest::newRow("Rigctl") << "Rigctl"
                                << QList<bool>{false, false, false, false, false, false};
    }
    // Each type is reached from every other type. For Icom, for example, that means the four
    // changes None→Icom, Generic→Icom, SdrDx→Icom and Rigctl→Icom. The flags must come out the
    // same each time, so no state is left behind by the previous type.
    void enableTable()
    {
        QFETCH(QString, type);
        QFETCH(QList<bool>, enabled);
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        ConfigWindow* w = openConfiguration(app);
        // From each other type, so every state is reached by a change.
        for (const char* from : {"None", "Generic", "Icom", "SdrDx", "Rigctl"}) {
            // QString compares its text with the C string here, so the loop skips only the row's
            // own type. Choosing a type that is already current would not be a change.
            if (from == type)
                continue;
            choose(w->PopupMenuRadioInterfaceType(), from);
            choose(w->PopupMenuRadioInterfaceType(), type);
            QCOMPARE(enabledStates(w), enabled);
        }
    }

    // The window enables what the rows it is given name, whatever the type: a type it has never
    // heard of gets exactly its settings.
    void controlsFollowTheRowsSettings_data()
    {
        // LinkSetting flags are carried as an int, and LinkSettings::fromInt rebuilds the set. For
        // example, "CI-V" is CivBytes | CivAddress.
        QTest::addColumn<int>("settings");
        QTest::addColumn<QStringList>("enabled"); // object names
        // With no settings, every one of the 22 link controls must be disabled.
        QTest::newRow("nothing") << 0 << QStringList{};
        QTest::newRow("serial port and speed")
            << int(LinkSetting::SerialPort | LinkSetting::BaudRate)
            << QStringList{"SerialPopup", "BaudPopup"};
        QTest::newRow("CI-V") << int(LinkSetting::CivBytes | LinkSetting::CivAddress)
                              << QStringList{"PopupBytes", "TextFieldCivAdr"};
        QTest::newRow("UDP ports") << int(LinkSetting::UdpRxPort | LinkSetting::UdpTxPort)
                                   << QStringList{"TextFieldUdpRxPort", "TextFieldUdpTxPort"};
        QTest::newRow("rig server") << int(LinkSetting::RigHost | LinkSetting::RigPort)
                                    << QStringList{"TextFieldRigHost", "TextFieldRigPort"};
        QTest::newRow("Generic commands")
            << int(LinkSetting::GenericCommands)
            << QStringList{"TextFieldOpenCmd",  "TextFieldCloseCmd",  "TextFieldSetFreqCmd",
                           "TextFieldFormat",   "TextFieldSetMult",   "TextFieldSuffix",
                           "PopupPreset",       "TextFieldPollCmd",   "TextFieldTrigger",
                           "TextFieldFreqMult", "TextFieldRecSuffix", "TextFieldAmCmd",
                           "TextFieldUsbCmd",   "TextFieldLsbCmd"};
    }
    void controlsFollowTheRowsSettings()
    {
        QFETCH(int, settings);
        QFETCH(QStringList, enabled);
        // These are the 22 controls any link may use. Each must be enabled exactly when the row's
        // names list contains it.
        const QStringList linkControls{
            "SerialPopup",        "BaudPopup",          "PopupBytes",          "TextFieldCivAdr",
            "TextFieldUdpRxPort", "TextFieldUdpTxPort", "TextFieldRigHost",    "TextFieldRigPort",
            "TextFieldOpenCmd",   "TextFieldCloseCmd",  "TextFieldSetFreqCmd", "TextFieldFormat",
            "TextFieldSetMult",   "TextFieldSuffix",    "PopupPreset",         "TextFieldPollCmd",
            "TextFieldTrigger",   "TextFieldFreqMult",  "TextFieldRecSuffix",  "TextFieldAmCmd",
            "TextFieldUsbCmd",    "TextFieldLsbCmd"};
        Preferences prefs = Preferences::defaults();
        // The lower-case stored value still selects the "Yaesu" row. So stored types are matched
        // against row ids without regard to case, and the popup shows the row's label "Yaesu CAT"
        // rather than its id.
        prefs.radioInterfaceType = QStringLiteral("yaesu");
        const QList<LinkChoice> rows{{QStringLiteral("None"), QStringLiteral("No radio"), {}},
                                     {QStringLiteral("Yaesu"), QStringLiteral("Yaesu CAT"),
                                      LinkSettings::fromInt(settings)}};
        // The window here is a stack object built without the App, from the given prefs, an empty
        // second argument and the two rows. No event loop or menu is involved.
        ConfigWindow w(prefs, {}, rows);
        QCOMPARE(w.PopupMenuRadioInterfaceType()->currentText(), QStringLiteral("Yaesu CAT"));
        for (const QString& name : linkControls) {
            QWidget* control = w.findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            QVERIFY2(control->isEnabled() == enabled.contains(name), qPrintable(name));
        }
        Preferences stored;
        // storeInto writes the selected row's id, "Yaesu". It writes neither the label nor the
        // lower-case text that was stored before.
        w.storeInto(stored);
        QCOMPARE(stored.radioInterfaceType, QStringLiteral("Yaesu"));
    }

    void storedTypeOpensWithItsControlsEnabled()
    {
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        // "sdrdx" differs in case from the row "SdrDx". The window must still select that row and
        // open with its UDP fields enabled, without any change being made in the popup.
        app.prefs().radioInterfaceType = QStringLiteral("sdrdx");
        ConfigWindow* w = openConfiguration(app);
        QCOMPARE(w->PopupMenuRadioInterfaceType()->currentText(), QStringLiteral("SdrDx"));
        QCOMPARE(enabledStates(w), (QList<bool>{false, false, false, false, true, true}));
    }

    void okStoresConvertedValuesAndReturnPressesIt()
    {
        TestPlatform platform;
        platform.serialPorts = {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")};
        App app(platform.services());
        app.ReadPrefs();
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // Icom enables the serial, baud, bytes and CI-V controls, so the choices below land on
        // enabled controls.
        choose(w->PopupMenuRadioInterfaceType(), QStringLiteral("Icom"));
        choose(w->SerialPopup(), QStringLiteral("ttyUSB1"));
        choose(w->BaudPopup(), QStringLiteral("14400"));
        choose(w->PopupBytes(), QStringLiteral("5"));
        w->CheckBoxScrollEntries()->setChecked(false);
        w->CheckBoxDebugInHex()->setChecked(true);
        // The typed texts test conversion at OK: "5c" is read as hex 0x5C, which is 92. "abc"
        // gives 0, "7000 tx" keeps its leading 7000, "1800.9" is cut to 1800, "-30" stays
        // negative, and the multiplier "x" becomes 0.
        w->TextFieldCivAdr()->setText(QStringLiteral("5c"));
        w->TextFieldUdpRxPort()->setText(QStringLiteral("abc"));
        w->TextFieldUdpTxPort()->setText(QStringLiteral("7000 tx"));
        w->TextFieldMinFreq()->setText(QStringLiteral("1800.9"));
        w->TextFieldMaxFreq()->setText(QStringLiteral("-30"));
        w->TextFieldOpenCmd()->setText(QStringLiteral("AI0;"));
        w->TextFieldCloseCmd()->setText(QStringLiteral("\\r"));
        w->TextFieldSetFreqCmd()->setText(QStringLiteral("FA"));
        w->TextFieldFormat()->setText(QStringLiteral("%011d"));
        w->TextFieldSetMult()->setText(QStringLiteral("1000"));
        w->TextFieldSuffix()->setText(QStringLiteral(";"));
        w->TextFieldPollCmd()->setText(QStringLiteral("IF;"));
        w->TextFieldTrigger()->setText(QStringLiteral("IF"));
        w->TextFieldFreqMult()->setText(QStringLiteral("x"));
        w->TextFieldRecSuffix()->setText(QStringLiteral(";"));

        w->TextFieldOpenCmd()->setFocus();
        // Return in a line edit triggers the default OK button, which stores the values and closes
        // the window itself. That is why closeAndWait is then given no window to close.
        QTest::keyClick(w->TextFieldOpenCmd(), Qt::Key_Return);
        QVERIFY(closeAndWait(app, nullptr));

        Preferences expected = Preferences::defaults();
        // The UTC offset is copied from the App, so the whole-struct comparison below does not
        // depend on what ReadPrefs set it to.
        expected.UTCoffset = app.prefs().UTCoffset;
        expected.radioInterfaceType = QStringLiteral("Icom");
        expected.ourSerialPortName = QStringLiteral("ttyUSB1");
        expected.baudRate = 14400;
        expected.civBytes = 5;
        expected.prefsScrollEntriesWhenRadioTuned = false;
        expected.debugInHex = true;
        expected.civAddress = 92;
        expected.prefSdrDxUdpRxPort = 0;
        expected.prefSdrDxUdpTxPort = 7000;
        expected.minFreq = 1800;
        expected.maxFreq = -30;
        expected.genericOpenCmd = QStringLiteral("AI0;");
        expected.genericCloseCmd = QStringLiteral("\\r");
        expected.genericSetFreqCmd = QStringLiteral("FA");
        expected.genericFormat = QStringLiteral("%011d");
        expected.genericSetMult = 1000;
        expected.genericSuffix = QStringLiteral(";");
        expected.genericPollCmd = QStringLiteral("IF;");
        expected.genericTrigger = QStringLiteral("IF");
        expected.genericFreqMult = 0;
        expected.genericRecSuffix = QStringLiteral(";");
        // This compares the whole struct: any field that OK wrote beyond the ones listed above
        // would make it fail.
        QVERIFY(app.prefs() == expected);

        // A new window shows what was stored.
        w = openConfiguration(app);
        // The stored 92 is shown again as two upper-case hex digits, "5C", not as the "5c" that
        // was typed.
        QCOMPARE(w->TextFieldCivAdr()->text(), QStringLiteral("5C"));
        QCOMPARE(w->BaudPopup()->currentText(), QStringLiteral("14400"));
        QCOMPARE(w->PopupBytes()->currentText(), QStringLiteral("5"));
        QCOMPARE(w->SerialPopup()->currentText(), QStringLiteral("ttyUSB1"));
        QCOMPARE(w->TextFieldUdpRxPort()->text(), QStringLiteral("0"));
        QCOMPARE(w->TextFieldMinFreq()->text(), QStringLiteral("1800"));
        QCOMPARE(w->TextFieldSetMult()->text(), QStringLiteral("1000"));
        QCOMPARE(w->TextFieldFreqMult()->text(), QStringLiteral("0"));
        // The reopened window starts with Icom's enable state, taken from the stored type.
        QCOMPARE(enabledStates(w), (QList<bool>{true, true, true, true, false, false}));
    }

    void civAddressText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // The address is read as hex from the leading hex digits, at most two of them. It is shown
        // back zero-padded in upper case, so 4 becomes "04" and A becomes "0A".
        QTest::newRow("5C") << "5C" << 92 << "5C";
        QTest::newRow("5c") << "5c" << 92 << "5C";
        QTest::newRow("4") << "4" << 4 << "04";
        QTest::newRow("A") << "A" << 10 << "0A";
        // Only the first two digits count: "12" is hex 0x12, which is 18, and the "3" is dropped.
        QTest::newRow("123 reads 12") << "123" << 18 << "12";
        // Reading stops at the 'x', leaving "0", so the stored value is 0 and not 0x5E.
        QTest::newRow("0x5E") << "0x5E" << 0 << "00";
        QTest::newRow("empty") << "" << 0 << "00";
    }
    void civAddressText()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        ConfigWindow* w = openConfiguration(app);
        w->TextFieldCivAdr()->setText(typed);
        // click() stores at once, so the value can be checked before the window has gone.
        w->PushButton1()->click();
        QCOMPARE(app.prefs().civAddress, stored);
        QVERIFY(closeAndWait(app, nullptr));
        QCOMPARE(openConfiguration(app)->TextFieldCivAdr()->text(), shown);
    }

    void multipliersReadBackUnchanged_data()
    {
        QTest::addColumn<double>("value");
        // The values include fractions, a negative, zero and 1e7, whose row name from
        // QString::number is "1e+07".
        for (double v : {1.0, 0.5, 10.0, 1000.0, 0.001, 2.75, 1e7, 123456.25, -3.5, 0.0})
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void multipliersReadBackUnchanged()
    {
        QFETCH(double, value);
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        app.prefs().genericSetMult = value;
        app.prefs().genericFreqMult = value;
        // Nothing is edited between opening and OK. The window's number-to-text-to-number round
        // trip must therefore give back each value bit for bit, including 0.001 and 123456.25.
        openConfiguration(app)->PushButton1()->click();
        // Exactly, not QCOMPARE's fuzzy equality: OK without an edit must not change a value.
        QVERIFY(app.prefs().genericSetMult == value);
        QVERIFY(app.prefs().genericFreqMult == value);
    }

    void lastMatchingRowWins()
    {
        TestPlatform platform;
        // The rows are None(0), ttyUSB0(1), TTYUSB0(2) and ttyS1(3). The stored "ttyusb0" matches
        // rows 1 and 2 when case is ignored.
        platform.serialPorts = {QStringLiteral("ttyUSB0"), QStringLiteral("TTYUSB0"),
                                QStringLiteral("ttyS1")};
        App app(platform.services());
        app.ReadPrefs();
        app.prefs().ourSerialPortName = QStringLiteral("ttyusb0");
        // Of the two matches, row 2, the later one, is selected.
        QCOMPARE(openConfiguration(app)->SerialPopup()->currentIndex(), 2);
    }

    void unknownStoredValuesSelectTheFirstRow()
    {
        TestPlatform platform;
        platform.serialPorts = {QStringLiteral("ttyS1")};
        App app(platform.services());
        app.ReadPrefs();
        // Seven CI-V bytes is not a row, and Kenwood is not a type, so both popups fall back to
        // their first row. Unlike serial ports and baud rates, no extra row keeps the unknown
        // value.
        app.prefs().civBytes = 7;
        app.prefs().radioInterfaceType = QStringLiteral("Kenwood");
        ConfigWindow* w = openConfiguration(app);
        QCOMPARE(w->PopupBytes()->currentText(), QStringLiteral("4"));
        QCOMPARE(w->PopupMenuRadioInterfaceType()->currentText(), QStringLiteral("None"));
        w->PushButton1()->click();
        // OK stores the row that was shown, so the unknown values are replaced by 4 and "None".
        QCOMPARE(app.prefs().civBytes, 4);
        QCOMPARE(app.prefs().radioInterfaceType, QStringLiteral("None"));
    }

    void serialPortRows_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("shown");  // the selected row when the window opens
        QTest::addColumn<QString>("chosen"); // the row the user then picks, if any
        QTest::addColumn<QString>("kept");   // the port that OK stores
        const QStringList ports = {QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyUSB1")};
        const QStringList rows = QStringList{QStringLiteral("None")} + ports;
        // A stored port the platform does not list gets this extra last row, and it is selected.
        // OK then keeps the stored port unless another row is picked.
        const QString gone = QStringLiteral("/dev/ttyUSB0 (not present)");
        // A null string in the chosen column means the user picks nothing.
        const QString none;

        QTest::newRow("not plugged in") << ports << "/dev/ttyUSB0" << rows + QStringList{gone}
                                        << gone << none << "/dev/ttyUSB0";
        QTest::newRow("not plugged in, another port chosen")
            << ports << "/dev/ttyUSB0" << rows + QStringList{gone} << gone << "/dev/ttyUSB1"
            << "/dev/ttyUSB1";
        QTest::newRow("not plugged in, None chosen")
            << ports << "/dev/ttyUSB0" << rows + QStringList{gone} << gone << "None"
            << "";
        QTest::newRow("no port at all")
            << QStringList() << "/dev/ttyUSB0" << QStringList{QStringLiteral("None"), gone} << gone
            << none << "/dev/ttyUSB0";
        QTest::newRow("present") << ports << "/dev/ttyUSB1" << rows << "/dev/ttyUSB1" << none
                                 << "/dev/ttyUSB1";
        QTest::newRow("present in another letter case")
            << ports << "TTYS0" << rows << "ttyS0" << none << "ttyS0";
        QTest::newRow("present, None chosen") << ports << "ttyS0" << rows << "ttyS0"
                                              << "None"
                                              << "";
        QTest::newRow("empty") << ports << "" << rows << "None" << none << "";
        QTest::newRow("empty, a port chosen") << ports << "" << rows << "None"
                                              << "ttyS0"
                                              << "ttyS0";
        QTest::newRow("None, from an older file")
            << ports << "None" << rows << "None" << none << "None";
    }
    void serialPortRows()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, stored);
        QFETCH(QStringList, rows);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(QString, kept);
        TestPlatform platform;
        platform.serialPorts = present;
        App app(platform.services());
        app.ReadPrefs();
        // The type is written as the window stores it, so that OK changes nothing but the port and
        // the equality below tests the port alone.
        app.prefs().radioInterfaceType = QStringLiteral("None");
        app.prefs().ourSerialPortName = stored;
        Preferences expected = app.prefs();
        expected.ourSerialPortName = kept;

        ConfigWindow* w = openConfiguration(app);
        QStringList shownRows;
        for (int row = 0; row < w->SerialPopup()->count(); ++row)
            shownRows.append(w->SerialPopup()->itemText(row));
        QCOMPARE(shownRows, rows);
        QCOMPARE(w->SerialPopup()->currentText(), shown);
        if (!chosen.isEmpty())
            choose(w->SerialPopup(), chosen);
        w->PushButton1()->click();
        QCOMPARE(app.prefs().ourSerialPortName, kept);
        // The full comparison proves that OK touched no other setting.
        QVERIFY(app.prefs() == expected);

        // And OK in the next window, without a change, keeps it again.
        QVERIFY(closeAndWait(app, nullptr));
        // A second window, opened from the stored result and accepted without a change, must store
        // the same port, so the result stays fixed from one OK to the next.
        openConfiguration(app)->PushButton1()->click();
        QCOMPARE(app.prefs().ourSerialPortName, kept);
    }

    void baudRows_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row"); // the selected row when the window opens
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen"); // the row the user then picks, if any
        QTest::addColumn<int>("kept");       // the rate that OK stores
        // 9600 sits at row 8 of the 14 standard rates, and 300 at row 0.
        QTest::newRow("in the list") << 9600 << 14 << 8 << "9600"
                                     << "" << 9600;
        QTest::newRow("the first row") << 300 << 14 << 0 << "300"
                                       << "" << 300;
        // A rate outside the list adds one row, "<rate> (not in list)", placed by speed. 115200
        // goes last at row 14, 12345 goes to row 9 between two standard rates, and 110 goes to row
        // 0 before 300.
        QTest::newRow("above the list") << 115200 << 15 << 14 << "115200 (not in list)"
                                        << "" << 115200;
        QTest::newRow("above the list, a rate chosen")
            << 115200 << 15 << 14 << "115200 (not in list)"
            << "57600" << 57600;
        QTest::newRow("between two rows") << 12345 << 15 << 9 << "12345 (not in list)"
                                          << "" << 12345;
        QTest::newRow("below the list") << 110 << 15 << 0 << "110 (not in list)"
                                        << "" << 110;
    }
    void baudRows()
    {
        QFETCH(int, stored);
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(int, kept);
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        // This keeps the window's own store of the type from changing anything, so the equality
        // below depends on the baud rate alone.
        app.prefs().radioInterfaceType = QStringLiteral("None");
        app.prefs().baudRate = stored;
        Preferences expected = app.prefs();
        expected.baudRate = kept;

        ConfigWindow* w = openConfiguration(app);
        QCOMPARE(w->BaudPopup()->count(), count);
        QCOMPARE(w->BaudPopup()->currentIndex(), row);
        QCOMPARE(w->BaudPopup()->currentText(), shown);
        // The rows stay in order of speed.
        for (int r = 1; r < w->BaudPopup()->count(); ++r)
            QVERIFY(w->BaudPopup()->itemText(r - 1).split(u' ').first().toInt() <
                    w->BaudPopup()->itemText(r).split(u' ').first().toInt());
        if (!chosen.isEmpty())
            choose(w->BaudPopup(), chosen);
        w->PushButton1()->click();
        QCOMPARE(app.prefs().baudRate, kept);
        QVERIFY(app.prefs() == expected);

        QVERIFY(closeAndWait(app, nullptr));
        openConfiguration(app)->PushButton1()->click();
        QCOMPARE(app.prefs().baudRate, kept);
    }

    void okWithoutAChangeKeepsAnUnpluggedPortAndItsSpeed()
    {
        TestPlatform platform;
        platform.serialPorts = {QStringLiteral("/dev/ttyS0")};
        App app(platform.services());
        app.ReadPrefs();
        // Generic enables the serial and baud popups, so both extra rows are shown on enabled
        // controls.
        app.prefs().radioInterfaceType = QStringLiteral("Generic");
        app.prefs().ourSerialPortName = QStringLiteral("/dev/ttyUSB0");
        app.prefs().baudRate = 115200;
        const Preferences before = app.prefs();
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->SerialPopup()->currentText(), QStringLiteral("/dev/ttyUSB0 (not present)"));
        QCOMPARE(w->BaudPopup()->currentText(), QStringLiteral("115200 (not in list)"));
        w->PushButton1()->click();
        // OK without a change must keep both the unplugged port and the unlisted rate; the whole
        // struct stays as it was.
        QVERIFY(app.prefs() == before);
    }

    void closeBoxDropsTheEdits()
    {
        TestPlatform platform;
        platform.serialPorts = {QStringLiteral("ttyS1")};
        App app(platform.services());
        app.ReadPrefs();
        const Preferences before = app.prefs();
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        choose(w->PopupMenuRadioInterfaceType(), QStringLiteral("Generic"));
        choose(w->SerialPopup(), QStringLiteral("ttyS1"));
        choose(w->BaudPopup(), QStringLiteral("57600"));
        w->CheckBoxScrollEntries()->setChecked(false);
        w->TextFieldCivAdr()->setText(QStringLiteral("70"));
        w->TextFieldMaxFreq()->setText(QStringLiteral("30000"));
        w->TextFieldOpenCmd()->setText(QStringLiteral("open"));
        // The close box discards the window and stores none of the edits made above.
        QVERIFY(closeAndWait(app, w));
        QVERIFY(app.prefs() == before);

        // The window was deleted, so this is a new one, filled again from the unchanged
        // Preferences.
        w = openConfiguration(app);
        QCOMPARE(w->PopupMenuRadioInterfaceType()->currentText(), QStringLiteral("None"));
        QCOMPARE(w->TextFieldCivAdr()->text(), QStringLiteral("04"));
        QCOMPARE(w->TextFieldOpenCmd()->text(), QString());
    }

    void askingAgainShowsTheSameWindowWithItsEdits()
    {
        TestPlatform platform;
        platform.serialPorts = {QStringLiteral("ttyS1")};
        App app(platform.services());
        app.ReadPrefs();
        ConfigWindow* w = openConfiguration(app);
        w->TextFieldMinFreq()->setText(QStringLiteral("5900"));
        choose(w->PopupMenuRadioInterfaceType(), QStringLiteral("SdrDx"));
        // The platform gains a port and the stored minimum changes while the window is open.
        // Neither must reach the window that is already there.
        platform.serialPorts.append(QStringLiteral("ttyS2"));
        app.prefs().minFreq = 100;

        // Asking again returns the same window with its edits, rather than building or refilling
        // one.
        QCOMPARE(openConfiguration(app), w);
        QCOMPARE(w->TextFieldMinFreq()->text(), QStringLiteral("5900"));
        QCOMPARE(w->PopupMenuRadioInterfaceType()->currentText(), QStringLiteral("SdrDx"));
        QCOMPARE(w->SerialPopup()->count(), 2); // not refilled
        QVERIFY(w->isVisible());
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
    }
    void cancelStoresNothing()
    {
        QFETCH(QString, how);
        TestPlatform platform;
        platform.serialPorts = {QStringLiteral("ttyS1")};
        App app(platform.services());
        app.ReadPrefs();
        const Preferences before = app.prefs();
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QSignalSpy accepted(w, &ConfigWindow::accepted);
        choose(w->PopupMenuRadioInterfaceType(), QStringLiteral("Generic"));
        w->TextFieldMinFreq()->setFocus();
        w->TextFieldMinFreq()->selectAll();
        // Because of selectAll, the typed keys replace the shown "0" rather than being added to
        // it.
        QTest::keyClicks(w->TextFieldMinFreq(), QStringLiteral("5900"));
        // Generic was chosen above, so this field is enabled and accepts the keys.
        QTest::keyClicks(w->TextFieldOpenCmd(), QStringLiteral("PS1;"));

        if (how == QStringLiteral("cancel"))
            QTest::mouseClick(w->PushButtonCancel(), Qt::LeftButton);
        else if (how == QStringLiteral("escape"))
            QTest::keyClick(w->TextFieldMinFreq(), Qt::Key_Escape);
        else
            w->close();
        QVERIFY(closeAndWait(app, nullptr));
        // Nothing handed over: the settings stay and the link is not set up again.
        QCOMPARE(accepted.size(), 0);
        QVERIFY(app.prefs() == before);

        w = openConfiguration(app);
        QCOMPARE(w->TextFieldMinFreq()->text(), QStringLiteral("0"));
        QCOMPARE(w->PopupMenuRadioInterfaceType()->currentText(), QStringLiteral("None"));
    }

    // OK stores the window's own settings and no other: what changed elsewhere while it was open
    // stays.
    void outsideChangesSurviveOk_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("View > Use Days and Dates") << "days and dates";
        QTest::newRow("File > Download New Seasons Automatically") << "automatic seasons";
        QTest::newRow("New Sked Check") << "new sked check";
        QTest::newRow("update version downloaded") << "update version";
        QTest::newRow("season downloaded") << "season download";
    }
    void outsideChangesSurviveOk()
    {
        QFETCH(QString, change);
        LocalHttpServer server;
        QVERIFY(server.listen());
        // The server answers the update check, the new-schedule download and the season file. The
        // season answer carries a Last-Modified header.
        server.setAnswer(QStringLiteral("/iphone/sked_ver.txt"), {200, "EiBi\n7\n"});
        server.setAnswer(QStringLiteral("/iphone/sked.csv"), {200, schedule});
        server.setAnswer(QStringLiteral("/dx/sked-b26.csv"),
                         {200, schedule, LocalHttpServer::Answer::Kind::Whole,
                          "Last-Modified: Sun, 13 Dec 2026 08:00:00 GMT\r\n"});
        TestPlatform platform;
        // The fixed date puts the season download on B26, the season the test waits for below.
        platform.now = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC); // B26
        if (change == QLatin1String("update version"))
            platform.updateBaseUrl = server.baseUrl();
        if (change == QLatin1String("season download"))
            platform.eibiBaseUrl = server.baseUrl() + QStringLiteral("/dx/");
        App app(platform.services());
        app.ReadPrefs();
        app.prefs().radioInterfaceType = QStringLiteral("None"); // as the window stores it
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->TextFieldMinFreq()->setText(QStringLiteral("5900"));
        // The snapshot is taken after the min-frequency edit. Typed text reaches the prefs only at
        // OK, so the difference checked below comes from the outside change alone.
        const Preferences before = app.prefs();

        if (change == QLatin1String("days and dates")) {
            app.menus().item(QStringLiteral("UseDaysAndDatesItem"))->trigger();
        } else if (change == QLatin1String("automatic seasons")) {
            app.menus().item(QStringLiteral("AutoDownloadSeasonsItem"))->trigger();
        } else if (change == QLatin1String("new sked check")) {
            app.mainWindow()->_NewSkedCheckItem_Action();
        } else if (change == QLatin1String("update version")) {
            app.updateCheck().CheckForNewVersion();
            // The check downloads asynchronously. QTRY_COMPARE keeps the event loop running until
            // the stored version becomes 7, the number in the served answer.
            QTRY_COMPARE(app.prefs().currentVersion, 7);
        } else {
            app.checkSeason(); // the automatic download, as at start
            QTRY_COMPARE(app.prefs().downloadedSeason, QStringLiteral("B26"));
        }
        QVERIFY(app.prefs() != before);
        // The expected result is everything changed outside the window, plus the window's own
        // single edit.
        Preferences expected = app.prefs();
        expected.minFreq = 5900;

        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QVERIFY(closeAndWait(app, nullptr));
        QVERIFY(app.prefs() == expected);
    }

    void onlyTheChosenTypesFieldsAreEnabled_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("generic");
        QTest::addColumn<bool>("rig");
        QTest::newRow("None") << "None" << false << false;
        QTest::newRow("Generic") << "Generic" << true << false;
        QTest::newRow("Icom") << "Icom" << false << false;
        QTest::newRow("SdrDx") << "SdrDx" << false << false;
        QTest::newRow("Rigctl") << "Rigctl" << false << true;
    }
    void onlyTheChosenTypesFieldsAreEnabled()
    {
        QFETCH(QString, type);
        QFETCH(bool, generic);
        QFETCH(bool, rig);
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        ConfigWindow* w = openConfiguration(app);
        // The popup first moves to another type, Icom in the case of None, so that the target type
        // is reached by a real change.
        choose(w->PopupMenuRadioInterfaceType(), type == "None" ? "Icom" : "None");
        choose(w->PopupMenuRadioInterfaceType(), type);
        const QList<QWidget*> genericControls{
            w->Label10(),      w->TextFieldOpenCmd(),    w->Label11(),     w->TextFieldCloseCmd(),
            w->Label12(),      w->TextFieldSetFreqCmd(), w->Label13(),     w->TextFieldFormat(),
            w->LabelSetMult(), w->TextFieldSetMult(),    w->Label14(),     w->TextFieldSuffix(),
            w->LabelPreset(),  w->PopupPreset(),         w->Label15(),     w->TextFieldPollCmd(),
            w->Label16(),      w->TextFieldTrigger(),    w->Label18(),     w->TextFieldFreqMult(),
            w->Label19(),      w->TextFieldRecSuffix(),  w->LabelAmCmd(),  w->TextFieldAmCmd(),
            w->LabelUsbCmd(),  w->TextFieldUsbCmd(),     w->LabelLsbCmd(), w->TextFieldLsbCmd()};
        for (QWidget* control : genericControls)
            QVERIFY2(control->isEnabled() == generic, qPrintable(control->objectName()));
        for (QWidget* control : {static_cast<QWidget*>(w->LabelRigHost()),
                                 static_cast<QWidget*>(w->TextFieldRigHost()),
                                 static_cast<QWidget*>(w->LabelRigPort()),
                                 static_cast<QWidget*>(w->TextFieldRigPort())})
            QVERIFY2(control->isEnabled() == rig, qPrintable(control->objectName()));
        // A label is greyed with its field.
        QCOMPARE(w->Label5()->isEnabled(), w->TextFieldCivAdr()->isEnabled());
        QCOMPARE(w->Label6()->isEnabled(), w->TextFieldUdpRxPort()->isEnabled());
        // The settings that every type uses stay open.
        QVERIFY(w->TextFieldMinFreq()->isEnabled() && w->TextFieldMaxFreq()->isEnabled());
        QVERIFY(w->PushButton1()->isEnabled() && w->PushButtonCancel()->isEnabled());
    }

    void everyFieldHasItsOwnUnclippedLabel()
    {
        TestPlatform platform;
        App app(platform.services());
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QList<QPair<QLabel*, QString>> expected{
            {w->Label8(), "Min Freq:"},      {w->Label9(), "Max Freq:"},
            {w->Label3(), "CI-V Bytes:"},    {w->Label5(), "CI-V Address:"},
            {w->Label13(), "Format:"},       {w->LabelSetMult(), "Send Multiplier:"},
            {w->Label14(), "Send Suffix:"},  {w->Label18(), "Reply Multiplier:"},
            {w->Label19(), "Reply Suffix:"}, {w->LabelPreset(), "Preset:"}};
        for (const auto& [label, text] : expected)
            QCOMPARE(label->text(), text);
        const QList<QLabel*> units{w->findChild<QLabel*>("LabelMinFreqUnit"),
                                   w->findChild<QLabel*>("LabelMaxFreqUnit")};
        for (QLabel* unit : units) {
            QVERIFY(unit);
            QCOMPARE(unit->text(), QStringLiteral("kHz"));
        }
        // QRect::right() is left + width - 1. A unit label starting at right() + 5 therefore
        // leaves four clear pixels: a field at x 100, 80 wide, has right() 179, and the unit
        // starts at 184.
        QCOMPARE(units.at(0)->geometry().left(), w->TextFieldMinFreq()->geometry().right() + 5);
        QCOMPARE(units.at(1)->geometry().left(), w->TextFieldMaxFreq()->geometry().right() + 5);

        // No two labels say the same, and none is cut off at the default font.
        QStringList texts;
        for (QLabel* label : w->centralWidget()->findChildren<QLabel*>()) {
            // The two unit labels both read "kHz", so they alone are exempt from the rule against
            // repeated texts.
            if (label->text() != QStringLiteral("kHz")) {
                QVERIFY2(!texts.contains(label->text()), qPrintable(label->text()));
                texts.append(label->text());
            }
            // A size hint wider than the label means its text would be cut off at the current
            // font.
            QVERIFY2(label->sizeHint().width() <= label->width(),
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(label->text())
                                    .arg(label->sizeHint().width())
                                    .arg(label->width())));
        }
        for (QWidget* control : w->centralWidget()->findChildren<QWidget*>()) {
            if (qobject_cast<QCheckBox*>(control) || qobject_cast<QPushButton*>(control))
                QVERIFY2(control->sizeHint().width() <= control->width(),
                         qPrintable(control->objectName()));
        }
        // No two controls overlap.
        const QList<QWidget*> controls =
            w->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Each pair of direct children is checked once, n(n-1)/2 pairs in all. Rectangles that
        // merely touch at an edge do not count as intersecting.
        for (qsizetype i = 0; i < controls.size(); ++i) {
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                QVERIFY2(!controls.at(i)->geometry().intersects(controls.at(j)->geometry()),
                         qPrintable(controls.at(i)->objectName() + " / " +
                                    controls.at(j)->objectName()));
            }
        }
    }

    void presetFillsTheGenericFields()
    {
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        choose(w->PopupMenuRadioInterfaceType(), QStringLiteral("Generic"));
        w->TextFieldOpenCmd()->setText(QStringLiteral("PS1;"));
        // Any edit in a Generic field makes the preset popup show "Custom".
        QCOMPARE(w->PopupPreset()->currentText(), QStringLiteral("Custom"));
        w->PopupPreset()->setFocus();
        // Typing in a focused combo box selects the item whose text starts with the typed letter,
        // just as a user choosing from the keyboard would.
        QTest::keyClicks(w->PopupPreset(), QStringLiteral("K"));
        QCOMPARE(w->PopupPreset()->currentText(), QStringLiteral("Kenwood-style (FA;)"));
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);

        const Preferences& p = app.prefs();
        QCOMPARE(p.radioInterfaceType, QStringLiteral("Generic"));
        QCOMPARE(p.genericPollCmd, QStringLiteral("FA;"));
        QCOMPARE(p.genericTrigger, QStringLiteral("FA"));
        // The preset fills the poll, reply, send and mode fields, including both multipliers,
        // 0.001 for replies and 1000 for sends.
        QCOMPARE(p.genericFreqMult, 0.001);
        QCOMPARE(p.genericRecSuffix, QStringLiteral(";"));
        QCOMPARE(p.genericSetFreqCmd, QStringLiteral("FA0"));
        QCOMPARE(p.genericFormat, QStringLiteral("d"));
        QCOMPARE(p.genericSetMult, 1000.0);
        QCOMPARE(p.genericAmCmd, QStringLiteral("MD5"));
        QCOMPARE(p.genericUsbCmd, QStringLiteral("MD2"));
        QCOMPARE(p.genericLsbCmd, QStringLiteral("MD1"));
        QCOMPARE(p.genericSuffix, QStringLiteral(";"));
        // What the preset does not know stays as typed.
        QCOMPARE(p.genericOpenCmd, QStringLiteral("PS1;"));
    }

    void opensCentredOverTheMainWindow()
    {
        TestPlatform platform;
        App app(platform.services());
        // The main window has to exist and be shown before the configuration window can be centred
        // over it.
        app.Event_Open();
        EIBIWIndow* main = app.openMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        ConfigWindow* w = openConfiguration(app);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QPoint offCentre = w->geometry().center() - main->geometry().center();
        // Allowing a total of 2 pixels leaves room for rounding when halving odd window sizes.
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    }

    // The list is rebuilt with new frequency limits at OK, not at the next Update.
    void frequencyLimitsApplyAtOk_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<int>("listed");
        QTest::newRow("min raised") << "6000"
                                    << "90000" << 2;
        QTest::newRow("max lowered") << "0"
                                     << "9999" << 2;
        QTest::newRow("both") << "7000"
                              << "9420" << 1;
    }
    void frequencyLimitsApplyAtOk()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(int, listed);
        TestPlatform platform;
        QFile file(platform.folders.documents + QStringLiteral("/sked.csv.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This writes a header and three entries at 5995, 9420 and 15000 kHz into the documents
        // folder, where Event_Open reads the schedule.
        file.write("h\n5995;0000-2400;;D;Low;E;Eu\n9420;0000-2400;;D;Mid;E;Eu\n"
                   "15000;0000-2400;;D;High;E;Eu\n");
        file.close();
        App app(platform.services());
        app.Event_Open();
        EIBIWIndow* main = app.openMainWindow();
        // All three entries are listed under the default limits of 0 to 90000.
        QCOMPARE(main->ListCount(), 3);
        ConfigWindow* w = openConfiguration(app);
        w->TextFieldMinFreq()->setText(min);
        w->TextFieldMaxFreq()->setText(max);
        w->PushButton1()->click();
        // The list count is read right after click(), with no wait, so OK must rebuild the list
        // before it returns. The rows work out as follows: 6000 to 90000 keeps 9420 and 15000, 0
        // to 9999 keeps 5995 and 9420, and 7000 to 9420 keeps only 9420, which shows that the
        // maximum is inclusive.
        QCOMPARE(main->ListCount(), listed);
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared,
// feeding each _data slot's rows to the test of the same name. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ConfigWindowTest)
#include "tst_config_window.moc"
