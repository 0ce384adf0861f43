#pragma once

#include "Favourite.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

// The reminder of one favourite: remind so many minutes before its start, tune at the start.
class ReminderDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReminderDialog(const Favourite& favourite, QWidget* parent = nullptr);

    ReminderSettings settings() const;

private:
    QCheckBox* m_remind;
    QSpinBox* m_minutes;
    QCheckBox* m_tune;
};
