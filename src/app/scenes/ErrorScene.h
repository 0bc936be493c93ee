#pragma once
// The debug crash screen: shown by the global error handler when DEBUG is above 0, in place of the
// running scene. It shows the report (message and call trace); nothing leads back into the app,
// the back key and the back button end the program.
#include <string>

#include "engine/Scene.h"

namespace rdv {

class ErrorScene : public engine::Scene {
public:
    static constexpr const char* TITLE = "恭喜你颜值爆表，成功使程序崩溃";

    explicit ErrorScene(const std::string& report);

    const std::string& getReport() const { return report_; }

private:
    std::string report_;
};

}  // namespace rdv
