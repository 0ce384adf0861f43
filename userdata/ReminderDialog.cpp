/*
 * Edits one favourite's ReminderSettings. It shows the favourite's description, a remind check box
 * that enables the minutes spin box, and a tune check box. settings() reads the widgets as they
 * stand, so the caller uses it after the dialog is accepted.
 */
#include "ReminderDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

ReminderDialog::ReminderDialog(const Favourite& favourite, QWidget* parent)
    : QDialog(parent), m_remind(new QCheckBox(tr("&Remind me before it starts"), this)),
      m_minutes(new QSpinBox(this)), m_tune(new QCheckBox(tr("&Tune the radio at the start"), this))
{
    setWindowTitle(tr("Reminder"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(favourite.describe(), this));
    layout->addWidget(m_remind);
    auto* form = new QFormLayout;
    // 0 to 1440 minutes is the same range the CSV reader accepts.
    m_minutes->setRange(0, 24 * 60);
    m_minutes->setSuffix(tr(" min"));
    form->addRow(tr("&Minutes before:"), m_minutes);
    layout->addLayout(form);
    layout->addWidget(m_tune);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_remind, &QCheckBox::toggled, m_minutes, &QWidget::setEnabled);

    m_remind->setChecked(favourite.reminder.remind);
    m_minutes->setValue(favourite.reminder.minutesBefore);
    // setChecked(false) on a box that is already unchecked emits no toggled, so the enabled state
    // must be set directly.
    m_minutes->setEnabled(favourite.reminder.remind);
    m_tune->setChecked(favourite.reminder.tuneAtStart);
}

ReminderSettings ReminderDialog::settings() const
{
    // The minutes are returned even when remind is off, so a value chosen earlier is kept.
    return {m_remind->isChecked(), m_minutes->value(), m_tune->isChecked()};
}
