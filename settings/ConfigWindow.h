#pragma once

#include "settings/LinkSettings.h"
#include "settings/Preferences.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QMenuBar;
class QPushButton;

// The settings editor. Shows the settings it was given when it opened; OK says so by accepted(),
// and the receiver takes the edits with storeInto(), which sets only the settings this window
// edits: whatever changed elsewhere while it was open (a menu item, a download) stays. Cancel,
// Escape and the window's close button drop the edits: nothing is handed over. Only the controls
// of the settings the chosen interface type uses are enabled.
class ConfigWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The serial ports offered come from serialPortNames, the interface types and the settings
    // each uses from linkChoices (in pop-up order), the menu bar from menuBarFor.
    ConfigWindow(const Preferences& settings, std::function<QStringList()> serialPortNames,
                 QList<LinkChoice> linkChoices,
                 const std::function<QMenuBar*(QWidget*)>& menuBarFor = {},
                 QWidget* parent = nullptr);

    // Controls, row by row.
    QCheckBox* CheckBoxScrollEntries() const { return m_checkBoxScrollEntries; }
    QLabel* Label8() const { return m_label8; }
    QLineEdit* TextFieldMinFreq() const { return m_textFieldMinFreq; }
    QLabel* Label9() const { return m_label9; }
    QLineEdit* TextFieldMaxFreq() const { return m_textFieldMaxFreq; }
    QLabel* Label4() const { return m_label4; }
    QComboBox* PopupMenuRadioInterfaceType() const { return m_popupMenuRadioInterfaceType; }
    QLabel* Label1() const { return m_label1; }
    QComboBox* SerialPopup() const { return m_serialPopup; }
    QLabel* Label2() const { return m_label2; }
    QComboBox* BaudPopup() const { return m_baudPopup; }
    QCheckBox* CheckBoxDebugInHex() const { return m_checkBoxDebugInHex; }
    QLabel* Label3() const { return m_label3; }
    QComboBox* PopupBytes() const { return m_popupBytes; }
    QLabel* Label5() const { return m_label5; }
    QLineEdit* TextFieldCivAdr() const { return m_textFieldCivAdr; }
    QLabel* Label6() const { return m_label6; }
    QLineEdit* TextFieldUdpRxPort() const { return m_textFieldUdpRxPort; }
    QLabel* Label7() const { return m_label7; }
    QLineEdit* TextFieldUdpTxPort() const { return m_textFieldUdpTxPort; }
    QLabel* Label10() const { return m_label10; }
    QLineEdit* TextFieldOpenCmd() const { return m_textFieldOpenCmd; }
    QLabel* Label11() const { return m_label11; }
    QLineEdit* TextFieldCloseCmd() const { return m_textFieldCloseCmd; }
    QLabel* Label12() const { return m_label12; }
    QLineEdit* TextFieldSetFreqCmd() const { return m_textFieldSetFreqCmd; }
    QLabel* Label13() const { return m_label13; }
    QLineEdit* TextFieldFormat() const { return m_textFieldFormat; }
    QLineEdit* TextFieldSetMult() const { return m_textFieldSetMult; }
    QLabel* Label14() const { return m_label14; }
    QLineEdit* TextFieldSuffix() const { return m_textFieldSuffix; }
    QLabel* Label15() const { return m_label15; }
    QLineEdit* TextFieldPollCmd() const { return m_textFieldPollCmd; }
    QLabel* Label16() const { return m_label16; }
    QLineEdit* TextFieldTrigger() const { return m_textFieldTrigger; }
    QLabel* Label18() const { return m_label18; }
    QLineEdit* TextFieldFreqMult() const { return m_textFieldFreqMult; }
    QLabel* Label19() const { return m_label19; }
    QLineEdit* TextFieldRecSuffix() const { return m_textFieldRecSuffix; }
    QLabel* LabelRigHost() const { return m_labelRigHost; }
    QLineEdit* TextFieldRigHost() const { return m_textFieldRigHost; }
    QLabel* LabelRigPort() const { return m_labelRigPort; }
    QLineEdit* TextFieldRigPort() const { return m_textFieldRigPort; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QPushButton* PushButtonCancel() const { return m_pushButtonCancel; }
    QLabel* LabelAmCmd() const { return m_labelAmCmd; }
    QLineEdit* TextFieldAmCmd() const { return m_textFieldAmCmd; }
    QLabel* LabelUsbCmd() const { return m_labelUsbCmd; }
    QLineEdit* TextFieldUsbCmd() const { return m_textFieldUsbCmd; }
    QLabel* LabelLsbCmd() const { return m_labelLsbCmd; }
    QLineEdit* TextFieldLsbCmd() const { return m_textFieldLsbCmd; }
    // The listener's place (a locator or a latitude and longitude, checked as typed) and the
    // minutes before its start that a new favourite reminds.
    QLineEdit* TextFieldLocation() const { return m_textFieldLocation; }
    QSpinBox* SpinBoxRemindMinutes() const { return m_spinRemindMinutes; }
    QLabel* LabelSetMult() const { return m_labelSetMult; }
    QLabel* LabelPreset() const { return m_labelPreset; }
    // Fills the Generic fields with a known radio's commands.
    QComboBox* PopupPreset() const { return m_popupPreset; }

    // Fills the controls from the settings; runs once, when the window is created.
    void Event_Open();
    // Enables the controls of the settings the selected interface type uses, and no other.
    void EnableDisableControls();
    void PopupMenuRadioInterfaceType_Change();
    void PopupPreset_Change();
    // OK: puts back a CI-V address that cannot be used (saying so), hands the edits over and
    // closes.
    void PushButton1_Action();
    // Stores what the controls hold into settings: the settings this window edits, and no other.
    void storeInto(Preferences& settings) const;

Q_SIGNALS:
    // OK was pressed: the receiver takes the edits with storeInto() before the window closes.
    void accepted();
    // A value that cannot be stored; the field keeps what it held.
    void problem(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    QList<QWidget*> genericControls() const;

    Preferences m_prefs;
    std::function<QStringList()> m_serialPortNames;
    QList<LinkChoice> m_linkChoices;
    QCheckBox* m_checkBoxScrollEntries;
    QLabel* m_label8;
    QLineEdit* m_textFieldMinFreq;
    QLabel* m_label9;
    QLineEdit* m_textFieldMaxFreq;
    QLabel* m_label4;
    QComboBox* m_popupMenuRadioInterfaceType;
    QLabel* m_label1;
    QComboBox* m_serialPopup;
    QLabel* m_label2;
    QComboBox* m_baudPopup;
    QCheckBox* m_checkBoxDebugInHex;
    QLabel* m_label3;
    QComboBox* m_popupBytes;
    QLabel* m_label5;
    QLineEdit* m_textFieldCivAdr;
    QLabel* m_label6;
    QLineEdit* m_textFieldUdpRxPort;
    QLabel* m_label7;
    QLineEdit* m_textFieldUdpTxPort;
    QLabel* m_label10;
    QLineEdit* m_textFieldOpenCmd;
    QLabel* m_label11;
    QLineEdit* m_textFieldCloseCmd;
    QLabel* m_label12;
    QLineEdit* m_textFieldSetFreqCmd;
    QLabel* m_label13;
    QLineEdit* m_textFieldFormat;
    QLineEdit* m_textFieldSetMult;
    QLabel* m_label14;
    QLineEdit* m_textFieldSuffix;
    QLabel* m_label15;
    QLineEdit* m_textFieldPollCmd;
    QLabel* m_label16;
    QLineEdit* m_textFieldTrigger;
    QLabel* m_label18;
    QLineEdit* m_textFieldFreqMult;
    QLabel* m_label19;
    QLineEdit* m_textFieldRecSuffix;
    QLabel* m_labelRigHost;
    QLineEdit* m_textFieldRigHost;
    QLabel* m_labelRigPort;
    QLineEdit* m_textFieldRigPort;
    QPushButton* m_pushButton1;
    QPushButton* m_pushButtonCancel;
    QLabel* m_labelMinUnit;
    QLabel* m_labelMaxUnit;
    QLabel* m_labelAmCmd;
    QLineEdit* m_textFieldAmCmd;
    QLabel* m_labelUsbCmd;
    QLineEdit* m_textFieldUsbCmd;
    QLabel* m_labelLsbCmd;
    QLineEdit* m_textFieldLsbCmd;
    QLineEdit* m_textFieldLocation;
    QSpinBox* m_spinRemindMinutes;
    QLabel* m_labelSetMult;
    QLabel* m_labelPreset;
    QComboBox* m_popupPreset;
};
