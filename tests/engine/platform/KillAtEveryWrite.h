#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "FullDisk.h"

// Plays a crash at each write to the disk that `change` makes: for the first write, then the
// second, and so on, `prepare` lays down the state before, and a child process runs `open`
// (which opens the store), then `change`, killed with SIGKILL just before that write reaches
// the file. After each run `check` looks at what the disk kept; the last run is the one that
// `change` finished unkilled. Gives how many runs were killed.
inline int killAtEveryWrite(const std::function<void()>& prepare, const std::function<void()>& open,
                            const std::function<void()>& change,
                            const std::function<void(bool killed)>& check) {
    for (int killedAt = 1;; ++killedAt) {
        prepare();
        std::fflush(stdout);
        pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "cannot fork";
            return killedAt - 1;
        }
        if (child == 0) {
            FullDisk disk;
            open();
            int writes = 0;
            disk.beforeEachWrite = [&] {
                if (++writes == killedAt) {
                    raise(SIGKILL);
                }
            };
            change();
            disk.beforeEachWrite = nullptr;
            _exit(0);
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "lost the child";
            return killedAt - 1;
        }
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            ADD_FAILURE() << "the child ended with status " << status;
            return killedAt - 1;
        }
        SCOPED_TRACE(killed ? "killed before write " + std::to_string(killedAt) : "not killed");
        check(killed);
        if (!killed || ::testing::Test::HasFailure()) {
            return killedAt - 1;
        }
    }
}
