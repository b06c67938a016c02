// velko-service: the stand-in service the desktop client and the web build run against.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "api/app.hpp"
#include "db/migrations.hpp"
#include "net/server.hpp"
#include "seed.hpp"

namespace {

// Log lines go to stderr, which leaves stdout to the listening address and the help text.
void logLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// The order of the locals matters. Database and blob store are created before the app that refers
// to them, so they are destroyed after it, also when an exception leaves early.
int serve(const velko::Settings& parsed) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto settings = parsed;

  std::unique_ptr<velko::db::Database> db;
  std::unique_ptr<velko::BlobStore> blobs;
  if (settings.memory) {
    db = std::make_unique<velko::db::Database>(":memory:");
    blobs = std::make_unique<velko::MemoryBlobStore>();
  } else {
    std::filesystem::create_directories(settings.dataDir);
    db = std::make_unique<velko::db::Database>(settings.dataDir + "/velko.sqlite3");
    blobs = std::make_unique<velko::FileBlobStore>(settings.dataDir + "/media");
  }
  // Runs before the app is built and seeded, so both find the full schema.
  const int migrated = velko::db::applyMigrations(*db);

  auto server = std::make_unique<velko::Server>(logLine);
  // The port that listen returns replaces the requested one before the app copies or receives the
  // settings and before the address is printed.
  settings.port = server->listen(settings.bind, static_cast<unsigned short>(settings.port));
  // Declared after server, so it would be destroyed first on return; hence the explicit reset
  // below.
  velko::App app(settings, *db, *blobs, velko::systemClock(), logLine);
  std::string seeded;
  if (settings.seed == "demo") {
    const auto summary = velko::seedDemo(app);
    seeded = ", seeded demo (" + std::to_string(summary.accounts) + " accounts, " +
             std::to_string(summary.mediaObjects) + " media objects, " + std::to_string(summary.tracks) +
             " tracks, " + std::to_string(summary.playlists) + " playlists, " +
             std::to_string(summary.appleSongs) + " Apple Music songs)";
  }
  const auto readyMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();

  char figures[64];
  std::snprintf(figures, sizeof figures, "%.1f", readyMs);
  logLine("startup: " + std::to_string(migrated) + " migrations" + seeded + " in " + figures + " ms");
  // endl flushes, so a parent process reading this through a pipe sees the address before run
  // blocks.
  std::cout << "listening on http://" << settings.bind << ":" << settings.port << std::endl;

  server->run(app, true);
  server.reset();  // connections end while the app they use still exists
  logLine("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = velko::parseSettings(args, velko::processEnvironment());
  // Exit status is 2 for bad arguments, 1 for a failure while starting or serving, and 0 for help
  // or a normal stop.
  if (!parsed.settings) {
    std::cerr << parsed.error << "\n" << velko::usageText();
    return 2;
  }
  if (parsed.settings->showHelp) {
    std::cout << velko::usageText();
    return 0;
  }
  try {
    return serve(*parsed.settings);
  } catch (const std::exception& error) {
    std::cerr << "velko-service: " << error.what() << "\n";
    return 1;
  }
}
