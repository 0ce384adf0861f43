#include "ConfigWindow.h"

#include "schedule/NumericText.h"
#include "settings/CivAddress.h"
#include "settings/InterfaceType.h"
#include "settings/SerialSpeeds.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

constexpr int designedWidth = 700;
constexpr int designedHeight = 400;

// Shortest text that reads back as the same value, without an exponent (which the numeric reader
// does not take).
QString decimalText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Row 0 first, then every matching row in turn, so the last match wins and row 0 stays when
// nothing matches.
template <typename Matches> void selectMatchingRow(QComboBox* popup, Matches matches)
{
    popup->setCurrentIndex(0);
    for (int row = 0; row < popup->count(); ++row) {
        if (matches(popup->itemText(row)))
            popup->setCurrentIndex(row);
    }
}

// The serial port and baud pop-ups keep, in each row's data, the value that OK stores; a stored
// value that today's list lacks gets a row of its own, so that OK without a change keeps it.

// "None", then the ports present. "None" stores no port (the empty name; a stored "None" stays).
void fillSerialPopup(QComboBox* popup, const QStringList& present, const QString& stored)
{
    const QString none = QStringLiteral("None");
    const bool storedIsNone = stored.isEmpty() || sameText(stored, none);
    popup->clear();
    popup->addItem(none, storedIsNone ? stored : QString());
    for (const QString& name : present)
        popup->addItem(name, name);
    selectMatchingRow(popup, [&](const QString& row) { return sameText(row, stored); });
    if (popup->currentIndex() == 0 && !storedIsNone) {
        popup->addItem(stored + QStringLiteral(" (not present)"), stored);
        popup->setCurrentIndex(popup->count() - 1);
    }
}

QString chosenSerialPort(const QComboBox* popup)
{
    return popup->currentData().toString();
}

// The rates in the list, and a stored rate that is not among them in its place by speed.
void fillBaudPopup(QComboBox* popup, int stored)
{
    popup->clear();
    for (const int rate : SerialSpeeds::table)
        popup->addItem(QString::number(rate), rate);
    selectMatchingRow(
        popup, [&](const QString& row) { return NumericText::leadingNumber(row) == stored; });
    if (popup->currentData().toInt() == stored)
        return;
    int row = 0;
    while (row < popup->count() && popup->itemData(row).toInt() < stored)
        ++row;
    popup->insertItem(row, QString::number(stored) + QStringLiteral(" (not in list)"), stored);
    popup->setCurrentIndex(row);
    // The pop-up is narrow: its list opens wide enough for the whole of the marked row.
    QAbstractItemView* list = popup->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
}

int chosenBaudRate(const QComboBox* popup)
{
    return popup->currentData().toInt();
}

} // namespace

ConfigWindow::ConfigWindow(const Preferences& settings,
                           std::function<QStringList()> serialPortNames,
                           const std::function<QMenuBar*(QWidget*)>& menuBarFor, QWidget* parent)
    : QMainWindow(parent), m_prefs(settings), m_serialPortNames(std::move(serialPortNames))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Configuration"));
    if (menuBarFor)
        setMenuBar(menuBarFor(this));
    buildControls();
    setMinimumSize(64, 64);
    resize(designedWidth, designedHeight + menuBar()->sizeHint().height());
    Event_Open();
}

void ConfigWindow::buildControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);

    auto place = [content](auto* control, const char* name, int left, int top, int width,
                           int height) {
        control->setParent(content);
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(left, top, width, height);
        return control;
    };
    auto label = [&](const char* name, const char* text, int left, int top, int width, int height) {
        return place(new QLabel(QString::fromUtf8(text)), name, left, top, width, height);
    };
    auto field = [&](const char* name, int left, int top, int width, int height) {
        return place(new QLineEdit, name, left, top, width, height);
    };
    auto popup = [&](const char* name, const QStringList& rows, int left, int top, int width,
                     int height) {
        auto* box = place(new QComboBox, name, left, top, width, height);
        box->addItems(rows);
        return box;
    };

    m_checkBoxScrollEntries =
        place(new QCheckBox(QStringLiteral("Scroll entries when radio tuned")),
              "CheckBoxScrollEntries", 20, 14, 220, 20);
    m_label8 = label("Label8", "Min Freq:", 270, 14, 60, 20);
    m_textFieldMinFreq = field("TextFieldMinFreq", 342, 13, 52, 22);
    m_label9 = label("Label9", "Max:", 424, 14, 31, 20);
    m_textFieldMaxFreq = field("TextFieldMaxFreq", 467, 13, 52, 22);

    m_label4 = label("Label4", "Radio Interface:", 20, 52, 100, 20);
    m_popupMenuRadioInterfaceType =
        popup("PopupMenuRadioInterfaceType", InterfaceTypes::names(), 132, 51, 356, 20);

    m_label1 = label("Label1", "Serial Port:", 20, 83, 100, 20);
    m_serialPopup = popup("SerialPopup", {}, 132, 83, 356, 20);

    m_label2 = label("Label2", "Baud Rate:", 20, 113, 100, 20);
    // Filled when the window opens: the baud rows and the stored rate when it is not one of them.
    m_baudPopup = popup("BaudPopup", {}, 132, 113, 95, 20);
    m_checkBoxDebugInHex = place(new QCheckBox(QStringLiteral("Debug In Hex")),
                                 "CheckBoxDebugInHex", 300, 115, 168, 20);

    m_label3 = label("Label3", "Bytes:", 20, 145, 100, 20);
    m_popupBytes =
        popup("PopupBytes", {QStringLiteral("4"), QStringLiteral("5")}, 132, 145, 64, 20);
    m_label5 = label("Label5", "CI-V Adr:", 300, 146, 49, 20);
    m_textFieldCivAdr = field("TextFieldCivAdr", 412, 145, 80, 22);

    m_label6 = label("Label6", "UDP Rx Port:", 20, 180, 100, 20);
    m_textFieldUdpRxPort = field("TextFieldUdpRxPort", 132, 179, 80, 22);
    m_label7 = label("Label7", "UDP Tx Port:", 300, 180, 79, 20);
    m_textFieldUdpTxPort = field("TextFieldUdpTxPort", 412, 179, 80, 22);

    m_label10 = label("Label10", "Open Command:", 20, 225, 109, 20);
    m_textFieldOpenCmd = field("TextFieldOpenCmd", 132, 224, 120, 22);
    m_label11 = label("Label11", "Close Command:", 300, 226, 111, 20);
    m_textFieldCloseCmd = field("TextFieldCloseCmd", 454, 224, 120, 22);

    m_label12 = label("Label12", "Set Freq Cmd:", 20, 257, 100, 20);
    m_textFieldSetFreqCmd = field("TextFieldSetFreqCmd", 132, 257, 120, 22);
    m_label13 = label("Label13", "Format:", 300, 258, 50, 20);
    m_textFieldFormat = field("TextFieldFormat", 362, 256, 80, 22);
    m_textFieldSetMult = field("TextFieldSetMult", 453, 256, 43, 22);
    m_label14 = label("Label14", "Suffix:", 516, 258, 42, 20);
    m_textFieldSuffix = field("TextFieldSuffix", 560, 257, 120, 22);

    m_label15 = label("Label15", "Poll Command:", 20, 289, 100, 20);
    m_textFieldPollCmd = field("TextFieldPollCmd", 132, 289, 120, 22);

    m_label16 = label("Label16", "Freq Trigger:", 20, 321, 100, 20);
    m_textFieldTrigger = field("TextFieldTrigger", 132, 320, 120, 22);
    m_label18 = label("Label18", "Multiplier:", 294, 321, 126, 20);
    m_textFieldFreqMult = field("TextFieldFreqMult", 362, 320, 80, 22);
    m_label19 = label("Label19", "Suffix:", 516, 321, 44, 20);
    m_textFieldRecSuffix = field("TextFieldRecSuffix", 560, 320, 120, 22);

    m_labelRigHost = label("LabelRigHost", "Rig Host:", 510, 83, 64, 20);
    m_textFieldRigHost = field("TextFieldRigHost", 580, 82, 110, 22);
    m_labelRigPort = label("LabelRigPort", "Rig Port:", 510, 113, 64, 20);
    m_textFieldRigPort = field("TextFieldRigPort", 580, 112, 60, 22);

    m_pushButton1 = place(new QPushButton(QStringLiteral("OK")), "PushButton1", 500, 360, 80, 20);
    m_pushButton1->setDefault(true);

    connect(m_popupMenuRadioInterfaceType, &QComboBox::currentIndexChanged, this,
            &ConfigWindow::PopupMenuRadioInterfaceType_Change);
    connect(m_pushButton1, &QPushButton::clicked, this, &ConfigWindow::PushButton1_Action);
}

void ConfigWindow::Event_Open()
{
    const Preferences& prefs = m_prefs;

    fillSerialPopup(m_serialPopup, m_serialPortNames ? m_serialPortNames() : QStringList(),
                    prefs.ourSerialPortName);

    m_checkBoxScrollEntries->setChecked(prefs.prefsScrollEntriesWhenRadioTuned);
    m_checkBoxDebugInHex->setChecked(prefs.debugInHex);

    m_textFieldCivAdr->setText(CivAddress::myhex(prefs.civAddress));
    m_textFieldUdpRxPort->setText(QString::number(prefs.prefSdrDxUdpRxPort));
    m_textFieldUdpTxPort->setText(QString::number(prefs.prefSdrDxUdpTxPort));
    m_textFieldCloseCmd->setText(prefs.genericCloseCmd);
    m_textFieldFormat->setText(prefs.genericFormat);
    m_textFieldFreqMult->setText(decimalText(prefs.genericFreqMult));
    m_textFieldOpenCmd->setText(prefs.genericOpenCmd);
    m_textFieldPollCmd->setText(prefs.genericPollCmd);
    m_textFieldSetFreqCmd->setText(prefs.genericSetFreqCmd);
    m_textFieldSetMult->setText(decimalText(prefs.genericSetMult));
    m_textFieldSuffix->setText(prefs.genericSuffix);
    m_textFieldTrigger->setText(prefs.genericTrigger);
    m_textFieldRecSuffix->setText(prefs.genericRecSuffix);

    fillBaudPopup(m_baudPopup, prefs.baudRate);
    selectMatchingRow(m_popupBytes, [&](const QString& row) {
        return NumericText::leadingNumber(row) == prefs.civBytes;
    });
    selectMatchingRow(m_popupMenuRadioInterfaceType,
                      [&](const QString& row) { return sameText(row, prefs.radioInterfaceType); });

    m_textFieldRigHost->setText(prefs.rigHost);
    m_textFieldRigPort->setText(QString::number(prefs.rigPort));
    m_textFieldMaxFreq->setText(QString::number(prefs.maxFreq));
    m_textFieldMinFreq->setText(QString::number(prefs.minFreq));

    EnableDisableControls();
}

void ConfigWindow::EnableDisableControls()
{
    const InterfaceType type = InterfaceTypes::parse(m_popupMenuRadioInterfaceType->currentText())
                                   .value_or(InterfaceType::None);
    const bool serial = type == InterfaceType::Generic || type == InterfaceType::Icom;
    const bool civ = type == InterfaceType::Icom;
    const bool udp = type == InterfaceType::SdrDx;
    const bool rig = type == InterfaceType::Rigctl;
    m_textFieldRigHost->setEnabled(rig);
    m_textFieldRigPort->setEnabled(rig);
    m_serialPopup->setEnabled(serial);
    m_baudPopup->setEnabled(serial);
    m_popupBytes->setEnabled(civ);
    m_textFieldCivAdr->setEnabled(civ);
    m_textFieldUdpRxPort->setEnabled(udp);
    m_textFieldUdpTxPort->setEnabled(udp);
}

void ConfigWindow::PopupMenuRadioInterfaceType_Change()
{
    EnableDisableControls();
}

void ConfigWindow::PushButton1_Action()
{
    using NumericText::leadingInt;
    using NumericText::leadingNumber;
    Preferences& prefs = m_prefs;
    // FD ends every CI-V frame and FE starts it: a radio at either could never be heard.
    const int civAddress = CivAddress::FromHex(m_textFieldCivAdr->text());
    if (CivAddress::isUsableAddress(civAddress)) {
        prefs.civAddress = civAddress;
    } else {
        Q_EMIT problem(
            QStringLiteral("%1 cannot be a CI-V address; the address stays %2")
                .arg(m_textFieldCivAdr->text().trimmed(), CivAddress::myhex(prefs.civAddress)));
        m_textFieldCivAdr->setText(CivAddress::myhex(prefs.civAddress));
    }
    prefs.rigHost = m_textFieldRigHost->text().trimmed();
    prefs.rigPort = leadingInt(m_textFieldRigPort->text());
    prefs.prefSdrDxUdpRxPort = leadingInt(m_textFieldUdpRxPort->text());
    prefs.prefSdrDxUdpTxPort = leadingInt(m_textFieldUdpTxPort->text());
    prefs.radioInterfaceType = m_popupMenuRadioInterfaceType->currentText();
    prefs.civBytes = leadingInt(m_popupBytes->currentText());
    prefs.baudRate = chosenBaudRate(m_baudPopup);
    prefs.ourSerialPortName = chosenSerialPort(m_serialPopup);
    prefs.prefsScrollEntriesWhenRadioTuned = m_checkBoxScrollEntries->isChecked();
    prefs.debugInHex = m_checkBoxDebugInHex->isChecked();
    prefs.maxFreq = leadingInt(m_textFieldMaxFreq->text());
    prefs.minFreq = leadingInt(m_textFieldMinFreq->text());
    prefs.genericCloseCmd = m_textFieldCloseCmd->text();
    prefs.genericFormat = m_textFieldFormat->text();
    prefs.genericFreqMult = leadingNumber(m_textFieldFreqMult->text());
    prefs.genericOpenCmd = m_textFieldOpenCmd->text();
    prefs.genericPollCmd = m_textFieldPollCmd->text();
    prefs.genericSetFreqCmd = m_textFieldSetFreqCmd->text();
    prefs.genericSetMult = leadingNumber(m_textFieldSetMult->text());
    prefs.genericSuffix = m_textFieldSuffix->text();
    prefs.genericTrigger = m_textFieldTrigger->text();
    prefs.genericRecSuffix = m_textFieldRecSuffix->text();

    Q_EMIT accepted(prefs);
    close();
}

void ConfigWindow::keyPressEvent(QKeyEvent* event)
{
    // Return presses the default button, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_pushButton1->isEnabled()) {
        m_pushButton1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
