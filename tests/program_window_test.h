#pragma once

// The base of the tests of the main window: the program made afresh for each test, started one
// way for the whole test class.

#include "tests/program_fixture.h"
#include "tests/window_test.h"

#include <memory>

// No Q_OBJECT: it adds no slots; the test classes built on it carry their own.
class ProgramWindowTest : public WindowTest
{
protected:
    explicit ProgramWindowTest(ProgramFixture::Start start) : m_start(start) {}

    void setUp() override { m_program = std::make_unique<ProgramFixture>(m_start); }
    void tearDown() override { m_program.reset(); }

    std::unique_ptr<ProgramFixture> m_program;

private:
    const ProgramFixture::Start m_start;
};
