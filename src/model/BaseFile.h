#pragma once
// The root of the job's combination data: a three-letter tag and the job.

#include <string>

class ContestoLavoro;

class BaseFile
{
public:
    BaseFile(ContestoLavoro &contesto, std::string tag) : m_contesto(contesto), m_tag(std::move(tag)) {}
    virtual ~BaseFile() = default;
    BaseFile(const BaseFile &) = delete;
    BaseFile &operator=(const BaseFile &) = delete;

    ContestoLavoro &contesto() const { return m_contesto; }
    const std::string &tag() const { return m_tag; }

private:
    ContestoLavoro &m_contesto;
    std::string m_tag;
};
