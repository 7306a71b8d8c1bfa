#include "app/program_start.h"

#include "app/platform_start.h"
#include "app/scale_factor.h"
#include "toolkit/look/classic_style.h"

ProgramStart::BeforeApplication::BeforeApplication(int argc, char **argv)
{
    useClassicStyle();
    useWholeScaleFactors();
    messagesBefore = watchPlatformStart(argc, argv);
}

ProgramStart::ProgramStart(int &argc, char **argv)
    : m_before(argc, argv), m_application(argc, argv), m_settings(m_application)
{
    // The platform has started: Qt's messages go where they went before.
    qInstallMessageHandler(m_before.messagesBefore);
}
