#pragma once

#include "foundation/messages.h"

namespace odavo {

// Shows every message of the program in its own message window, modal over
// the active window. The program installs one after QApplication exists:
//   QtMessagePresenter presenter;
//   SetMessagePresenter(&presenter);
// It uninstalls itself when destroyed.
class QtMessagePresenter : public MessagePresenter {
public:
    QtMessagePresenter() = default;
    ~QtMessagePresenter() override;
    QtMessagePresenter(const QtMessagePresenter&) = delete;
    QtMessagePresenter& operator=(const QtMessagePresenter&) = delete;

    int present(const Message& message) override;
};

}  // namespace odavo
