/*
 * Turns commands and settings into events and hands them one after another to the delivery
 * function on a serial queue. A setting takes its ticket on the caller's thread before its item is
 * posted, and the item compares that ticket with the slot's newest when its turn comes. Plain
 * commands take no ticket, so two quick presses of "next" both go out.
 */
#include "modules/music/MusicCommands.h"

#include <algorithm>
#include <cmath>

namespace zarn {

MusicEvent MusicEvent::setting(const MusicSetting& setting, MusicSource source)
{
    MusicSetting limited = setting;
    // NaN compares false with everything and would slip through the clamp, so it becomes 0 first.
    // A volume of 150.4 gives 100 and 49.6 gives 50, while an infinite position gives 0.
    const double value = std::isnan(setting.value) ? 0 : setting.value;
    if (setting.slot == MusicSetting::Slot::Volume)
        limited.value = std::round(std::clamp(value, 0.0, 100.0));
    else
        limited.value = value > 0 && std::isfinite(value) ? value : 0;
    return {source, limited};
}

quint64 SettingTickets::issue(MusicSetting::Slot slot)
{
    std::lock_guard lock(m_lock);
    return ++m_latest[slot];
}

quint64 SettingTickets::latest(MusicSetting::Slot slot) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_latest.find(slot);
    return found == m_latest.end() ? 0 : found->second;
}

MusicCommandChannel::MusicCommandChannel(Deliver deliver)
    : m_deliver(std::move(deliver)), m_queue(QStringLiteral("com.zarnplus.music.commands"))
{
}

void MusicCommandChannel::send(MusicCommand command, MusicSource source, bool waitsForReply)
{
    m_queue.post([this, command, source, waitsForReply] {
        if (m_deliver)
            m_deliver(MusicEvent::command(command, source),
                      waitsForReply ? SendOptions::WaitForReply : SendOptions::NoReply);
    });
}

void MusicCommandChannel::apply(const MusicSetting& setting, MusicSource source)
{
    const quint64 ticket = m_tickets.issue(setting.slot);
    m_queue.post([this, ticket, setting, source] {
        // The lock is let go before sending: a ticket issued meanwhile is judged by its own item.
        if (m_tickets.latest(setting.slot) != ticket)
            return;
        if (m_deliver)
            m_deliver(MusicEvent::setting(setting, source), SendOptions::WaitForReply);
    });
}

} // namespace zarn
