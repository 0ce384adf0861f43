#pragma once

#include "LogEntry.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// What the form starts with: a row of the list, with the radio's exact frequency when a link
// reports one. An invalid utc means now, by the form's clock.
struct LogPrefill {
    QDateTime utc;
    double kHz = 0;
    QString station;
    QString country;
    QString language;
    QString target;
    QString site;
    QString mode;
};

// "Log Reception": a small form for one entry of the reception log, pre-filled from a LogPrefill,
// with SINPO as five pop-ups (1 to 5, or empty), the receiver and antenna of the last entry, and
// free remarks. Return saves (when the entry is valid: a time, a frequency and a station);
// Escape cancels.
class LogEntryForm : public QDialog
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // last: the log's last entry (its receiver and antenna), or an empty entry.
    LogEntryForm(const LogPrefill& prefill, const LogEntry& last, Clock clock,
                 QWidget* parent = nullptr);

    // What the form holds now (normalised).
    LogEntry entry() const;

    QDateTimeEdit* utcEdit() const { return m_utc; }
    QLineEdit* kHzEdit() const { return m_kHz; }
    QLineEdit* stationEdit() const { return m_station; }
    QComboBox* sinpoBox(int index) const { return m_sinpo.at(index); }
    QLineEdit* remarksEdit() const { return m_remarks; }
    QLineEdit* receiverEdit() const { return m_receiver; }
    QLineEdit* antennaEdit() const { return m_antenna; }

    void accept() override;

private:
    void updateSave();

    QDateTimeEdit* m_utc;
    QLineEdit* m_kHz;
    QLineEdit* m_station;
    QLineEdit* m_country;
    QLineEdit* m_language;
    QLineEdit* m_target;
    QLineEdit* m_site;
    QLineEdit* m_mode;
    std::array<QComboBox*, Sinpo::digitCount> m_sinpo{};
    QLineEdit* m_receiver;
    QLineEdit* m_antenna;
    QLineEdit* m_remarks;
    QPushButton* m_save = nullptr;
};
