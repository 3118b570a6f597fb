#pragma once

#include <QString>

#include <expected>

namespace zarn {

// Opening the application at login.
class LoginItem {
public:
    enum class Status { NotRegistered, Enabled, RequiresApproval, NotFound };
    virtual ~LoginItem() = default;
    virtual Status status() const = 0;
    // Errors come back as a short text for the trace.
    virtual std::expected<void, QString> registerItem() = 0;
    virtual std::expected<void, QString> unregisterItem() = 0;
};

// An XDG autostart entry, "<config>/autostart/zarnplus.desktop", that starts executable. The
// desktop never asks for approval, so RequiresApproval does not occur.
class XdgAutostart final : public LoginItem {
public:
    // configFolder: $XDG_CONFIG_HOME (or ~/.config) when empty.
    explicit XdgAutostart(QString executable, QString configFolder = {});

    QString entryPath() const;
    Status status() const override;
    std::expected<void, QString> registerItem() override;
    std::expected<void, QString> unregisterItem() override;

private:
    QString m_executable;
    QString m_configFolder;
};

} // namespace zarn
