/*
 * Checks that the player is told once, on screen, when progress cannot be saved. The failure is
 * real: a child process lowers its own file size limit, so a large PlayerPrefs write fails, and
 * the test then follows the notice through simulated time until it has gone.
 */
#include "services/SaveNotice.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Text.hpp"
#include "tests/services/ServicesFixture.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy::test {
namespace {

class SaveNoticeTest : public ServicesFixture {
  protected:
    // Null until StartServices has created the services object.
    SaveNotice* Notice() {
        GameObject* services = GameObject::Find(PersistentServices::kObjectName);
        return services ? services->GetComponent<SaveNotice>() : nullptr;
    }
};

TEST_F(SaveNoticeTest, AStoreThatSavesShowsNothing) {
    StartServices();
    h.RunFor(1.0f);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FALSE(Notice()->told());
    EXPECT_EQ(GameObject::Find("SaveNotice"), nullptr);
}

// A full disk: the first failed write puts the notice up on the next frame; it stays for its
// time, fades, goes, and a later failure does not bring it back.
TEST_F(SaveNoticeTest, AFailedWriteIsToldOnceOnScreenThenTheNoticeGoes) {
    StartServices();
    // The limit and the ignored signal apply to a whole process, so they are set in a child and
    // cannot disturb other tests. Its exit code names the check that failed; 0 means that all
    // passed.
    int code = InChild([this] {
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write returns an error instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        const std::string big(256 * 1024, 'b');
        if (PlayerPrefs::SetString("next_life_time", big)) return 11;
        if (!PlayerPrefs::CannotSave()) return 12;
        h.Frames(1);
        GameObject* shown = GameObject::Find("SaveNotice");
        if (!shown || !Notice()->told()) return 13;
        const Transform* label = shown->transform().Find("Panel/Text");
        if (!label || label->gameObject().GetComponent<Text>()->text != SaveNotice::kText)
            return 14;
        if (!Debug::Contains("told the player: Progress cannot be saved")) return 15;
        h.RunFor(SaveNotice::kShownSeconds - 1.0f);
        if (!GameObject::Find("SaveNotice")) return 16;
        // Ends 0.2 s after kShownSeconds.
        h.RunFor(1.2f);
        if (GameObject::Find("SaveNotice")) return 17;
        if (PlayerPrefs::SetString("other", big)) return 18;
        h.RunFor(1.0f);
        if (GameObject::Find("SaveNotice")) return 19;
        return 0;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace qy::test
