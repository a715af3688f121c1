#include "support/fifo.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

bool EndesUtenAaVente(const std::string& fifo, const std::function<void()>& arbeid, int sekunder) {
  std::atomic<bool> ferdig{false};
  std::thread t([&] {
    arbeid();
    ferdig = true;
  });
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(sekunder);
  while (!ferdig && std::chrono::steady_clock::now() < frist)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool iTide = ferdig;
  // A reader waits for a writer and a writer for a reader: play both,
  // closing again at once, so the stuck side sees an empty pipe and ends.
  for (int i = 0; !ferdig && i < 500; ++i) {
    for (int flagg : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
      const int fd = ::open(fifo.c_str(), flagg);
      if (fd >= 0) ::close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ferdig) t.join();
  else t.detach();
  return iTide;
}
