#pragma once

#include "trips/trip_entry.h"

#include <QDialog>

class QCheckBox;

namespace odavo {

// `frmModifyKmSpecRecords`: asks whether a changed end reading is carried
// on into the trips that follow, with the box that stops the question.
class FollowUpWindow : public QDialog {
    Q_OBJECT
public:
    explicit FollowUpWindow(const QString& question, QWidget* parent = nullptr);

    FollowUpAnswer answer() const;

    // Shows the window and gives the answer (Escape or closing: Nee).
    static FollowUpAnswer Ask(const std::string& question, QWidget* parent = nullptr);

private:
    QCheckBox* m_never = nullptr;
};

}  // namespace odavo
