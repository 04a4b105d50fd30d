#pragma once

#include "SmartStatusReader.h"

#include <atomic>

namespace zelvix::platform {

/// Answers one set verdict for every folder and counts the questions.
class FakeSmartStatusReader final : public SmartStatusReader
{
public:
    explicit FakeSmartStatusReader(std::optional<QString> answer = std::nullopt) : m_answer(std::move(answer))
    {
    }

    std::optional<QString> status(const QString&) override
    {
        ++m_reads;
        return m_answer;
    }
    int reads() const { return m_reads; }

private:
    std::optional<QString> m_answer;
    std::atomic<int> m_reads{0};
};

} // namespace zelvix::platform
