#pragma once

#include <QDialog>

namespace odavo {

// The explanation window `frmPKmsInfo`: why the totals view can show private
// distance for a period without private trips (the private part of
// commuting trips), with links to the rules.
class PrivateDistanceInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrivateDistanceInfoWindow(QWidget* parent = nullptr);
};

}  // namespace odavo
