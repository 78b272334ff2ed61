#pragma once
// Stores for the tournament tests: a fresh SQLite file, or a fresh database on the run's
// PostgreSQL cluster (the one ctest's fixture started, named by $QUILLMERE_TEST_PG, or else one
// this test process starts for itself with scripts/pg-cluster and stops when it exits).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "tournament/server/PostgresConnection.h"
#include "tournament/server/SqlConnection.h"

namespace tournament::testing {

enum class StoreKind { Sqlite, Postgres };

inline void PrintTo(StoreKind kind, std::ostream* os) {
    *os << (kind == StoreKind::Sqlite ? "Sqlite" : "Postgres");
}

inline std::string kindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return ::testing::PrintToString(info.param);
}

inline std::string freshName(const std::string& prefix) {
    std::random_device device;
    return prefix + std::to_string(::getpid()) + "_" + std::to_string(device() % 1000000);
}

// The cluster's socket folder.
class PostgresCluster {
  public:
    static const std::string& folder() {
        static PostgresCluster cluster;
        return cluster.folder_;
    }
    ~PostgresCluster() {
        if (!own_) return;
        const std::string stop =
            std::string(QUILLMERE_PG_CLUSTER_SCRIPT) + " stop '" + folder_ + "' >/dev/null 2>&1";
        [[maybe_unused]] const int rc = std::system(stop.c_str());
    }

  private:
    PostgresCluster() {
        if (const char* given = std::getenv("QUILLMERE_TEST_PG"); given && *given) {
            folder_ = given;
            // ctest's fixture started it; a run of one test by hand may still need it.
            if (std::filesystem::exists(folder_ + "/data/postmaster.pid")) return;
        } else {
            folder_ = "/tmp/" + freshName("quillmere-pg-");
            own_ = true;
        }
        const std::string start =
            std::string(QUILLMERE_PG_CLUSTER_SCRIPT) + " start '" + folder_ + "'";
        if (std::system(start.c_str()) != 0) folder_.clear();
    }
    std::string folder_;
    bool own_ = false;
};

inline std::string postgresUri(const std::string& database) {
    return "postgresql:///" + database + "?host=" + PostgresCluster::folder() + "&user=quillmere";
}

// One test's store, empty at first and gone afterwards.
class TestStore {
  public:
    explicit TestStore(StoreKind kind) : kind_(kind) {
        if (kind == StoreKind::Sqlite) {
            folder_ = std::filesystem::temp_directory_path() / freshName("quillmere-store-");
            std::filesystem::create_directories(folder_);
            location_ = (folder_ / "tournaments.sqlite3").string();
            return;
        }
        if (PostgresCluster::folder().empty()) {
            ADD_FAILURE() << "no PostgreSQL cluster (scripts/pg-cluster start failed)";
            return;
        }
        database_ = freshName("t_");
        PostgresConnection(postgresUri("postgres")).run("CREATE DATABASE " + database_);
        location_ = postgresUri(database_);
    }
    ~TestStore() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
        if (!database_.empty()) {
            try {
                PostgresConnection(postgresUri("postgres"))
                    .run("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
            } catch (const StoreUnavailable&) {
            }
        }
    }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    StoreKind kind() const { return kind_; }
    const std::string& location() const { return location_; }
    std::unique_ptr<SqlConnection> connect() const { return connectStore(location_); }
    // A folder for the test's other files.
    std::filesystem::path scratch() {
        if (folder_.empty()) {
            folder_ = std::filesystem::temp_directory_path() / freshName("quillmere-store-");
            std::filesystem::create_directories(folder_);
        }
        return folder_;
    }

  private:
    StoreKind kind_;
    std::filesystem::path folder_;
    std::string database_;
    std::string location_;
};

}  // namespace tournament::testing
