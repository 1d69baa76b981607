#pragma once

#include "support/virtual_clock.h"
#include "ui/app_services.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

namespace testing_support {

/// One message the window showed.
struct ShownMessage {
    QMessageBox::Icon icon;
    QString text;
};

/// Services for window tests: a virtual clock, file dialogs answered from a script (each
/// request is recorded; an empty script answers "cancel"), and messages recorded instead
/// of shown. Make one per test case and keep it alive as long as the window.
class FakeServices {
public:
    FakeServices();

    /// The services to hand to the window.
    const AppServices& services() const { return m_services; }
    VirtualClock& clock() { return m_clock; }

    /// The next dialog returns `path`; std::nullopt scripts a cancel.
    void AnswerNextDialog(std::optional<QString> path) { m_answers.push_back(std::move(path)); }
    /// Every dialog request so far, in order.
    const QList<FileDialogRequest>& dialogRequests() const { return m_requests; }
    /// Every message so far, in order.
    const QList<ShownMessage>& messages() const { return m_messages; }
    /// Called inside each message, while it would be on the screen (e.g. to click elsewhere).
    void SetDuringMessage(std::function<void()> action) { m_duringMessage = std::move(action); }

private:
    VirtualClock m_clock;
    std::deque<std::optional<QString>> m_answers;
    QList<FileDialogRequest> m_requests;
    QList<ShownMessage> m_messages;
    std::function<void()> m_duringMessage;
    AppServices m_services;
};

} // namespace testing_support
