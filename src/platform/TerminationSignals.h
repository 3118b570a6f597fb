#pragma once

#include <QObject>

class QSocketNotifier;

namespace zarn {

// Turns SIGINT and SIGTERM into a Qt signal on the main thread, so that a termination request runs
// the same orderly shutdown as quitting from the menu.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void drain();
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace zarn
