#pragma once
// The base of the program's report writers: one operation that builds a
// report and saves it.

class OutputBase
{
public:
    virtual ~OutputBase() = default;
    // Builds and saves the report of kind `tipo`; 1 written, 0 not written.
    virtual int scriviRtf(int tipo) = 0;
};
