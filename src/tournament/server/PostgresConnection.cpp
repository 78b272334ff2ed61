/*
 * Runs SQL on a PostgreSQL server through libpq functions looked up at run time instead of linked.
 * The first call of libpq() fills one table of function pointers that the whole process then
 * shares. The constructor connects or throws, run() sends one statement with its parameters and
 * copies the answer into an SqlResult, and begin() and commit() go through script(). A failed call
 * becomes StoreUnavailable, except in rollback(), which stays silent. Nothing here locks the
 * connection, so two threads must not use one object at once.
 */
#include "tournament/server/PostgresConnection.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <mutex>
#include <unordered_map>

namespace tournament {
namespace {

// The part of libpq this store calls, bound once by name from the system's libpq.so.5.
struct Libpq {
    // decltype takes each pointer's type from libpq-fe.h without calling the function, so the
    // signatures match the header and the program needs no link to libpq.
    decltype(&::PQconnectdb) connectdb = nullptr;
    decltype(&::PQstatus) status = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQfinish) finish = nullptr;
    decltype(&::PQexecParams) execParams = nullptr;
    decltype(&::PQexec) exec = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&::PQntuples) ntuples = nullptr;
    decltype(&::PQnfields) nfields = nullptr;
    decltype(&::PQgetvalue) getvalue = nullptr;
    decltype(&::PQgetlength) getlength = nullptr;
    decltype(&::PQgetisnull) getisnull = nullptr;
    decltype(&::PQcmdTuples) cmdTuples = nullptr;
    decltype(&::PQclear) clear = nullptr;
    decltype(&::PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    std::string problem;  // set when the library could not be bound
};

// The caller's pointer type decides the cast, so the name and the field must belong together:
// dlsym knows nothing of signatures and a mismatch would compile.
template <class F>
bool bind(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

// The static is filled once even when several threads arrive together. A failed load is kept as
// well, so later connections report the same problem until the process is restarted.
const Libpq& libpq() {
    static const Libpq lib = [] {
        Libpq l;
        // Never closed: the connections it made may outlive any one caller.
        void* handle = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // dlerror() forgets its message once read, so it is called once and kept.
            const char* why = dlerror();
            l.problem = std::string("PostgreSQL's client library is not installed (") +
                        (why ? why : "libpq.so.5") + "); apt-get install libpq5";
            return l;
        }
        // The chain stops at the first missing name and leaves the later pointers null, which is
        // why problem must be checked before any pointer is called.
        const bool all =
            bind(handle, "PQconnectdb", l.connectdb) && bind(handle, "PQstatus", l.status) &&
            bind(handle, "PQerrorMessage", l.errorMessage) && bind(handle, "PQfinish", l.finish) &&
            bind(handle, "PQexecParams", l.execParams) && bind(handle, "PQexec", l.exec) &&
            bind(handle, "PQresultStatus", l.resultStatus) &&
            bind(handle, "PQresultErrorMessage", l.resultErrorMessage) &&
            bind(handle, "PQntuples", l.ntuples) && bind(handle, "PQnfields", l.nfields) &&
            bind(handle, "PQgetvalue", l.getvalue) && bind(handle, "PQgetlength", l.getlength) &&
            bind(handle, "PQgetisnull", l.getisnull) && bind(handle, "PQcmdTuples", l.cmdTuples) &&
            bind(handle, "PQclear", l.clear) &&
            bind(handle, "PQsetNoticeProcessor", l.setNoticeProcessor);
        if (!all) l.problem = "PostgreSQL's client library lacks a function this store calls";
        return l;
    }();
    return lib;
}

// '?' to PostgreSQL's $1, $2, …, worked out once per statement text.
const std::string& numbered(std::string_view sql) {
    // Connections on different threads share this cache, hence the lock. Entries are not removed,
    // so statement texts should be fixed ones with their values in parameters; a value spliced
    // into the text would add an entry each time.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::string> done;
    const std::lock_guard lock(mutex);
    auto [it, fresh] = done.try_emplace(std::string(sql));
    // A fresh entry starts empty and is built up here: "a = ? AND b = ?" becomes "a = $1 AND b =
    // $2". Quotes are not looked at, so a '?' inside a literal would be numbered too.
    if (fresh) {
        int n = 0;
        for (char c : sql) {
            if (c == '?') {
                it->second += "$" + std::to_string(++n);
            } else {
                it->second += c;
            }
        }
    }
    // The reference stays good after the lock is released: unordered_map does not move its
    // elements when it grows, and a finished text is not changed again.
    return it->second;
}

// libpq ends its messages with a newline, which would break the one-line errors they are put into.
// A null message gives an empty text.
std::string trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

struct ResultClear {
    void operator()(PGresult* r) const { libpq().clear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

}  // namespace

PostgresConnection::PostgresConnection(const std::string& uri) {
    const Libpq& pq = libpq();
    if (!pq.problem.empty()) throw StoreUnavailable(pq.problem);
    conn_ = pq.connectdb(uri.c_str());
    if (conn_ == nullptr) throw StoreUnavailable("cannot reach the PostgreSQL store: no memory");
    if (pq.status(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before finish() frees it. The
        // destructor does not run for a constructor that throws, so the connection has to be
        // released here.
        const std::string why = trimmed(pq.errorMessage(conn_));
        pq.finish(conn_);
        conn_ = nullptr;
        throw StoreUnavailable("cannot reach the PostgreSQL store: " + why);
    }
    // Notices ("relation already exists, skipping") are no one's business on the terminal.
    pq.setNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    if (conn_ != nullptr) libpq().finish(conn_);
}

// Reads the state libpq remembers and sends nothing, so a server that has gone away shows up after
// a call on the connection has failed.
bool PostgresConnection::healthy() const {
    return conn_ != nullptr && libpq().status(conn_) == CONNECTION_OK;
}

SqlResult PostgresConnection::run(std::string_view sql, const std::vector<SqlValue>& params) {
    const Libpq& pq = libpq();
    // Holds the digits of the numbers while values points at them. It has its full size from the
    // start, because growing it later could move the strings and leave those pointers dangling.
    std::vector<std::string> texts(params.size());
    // An entry left null is sent as SQL NULL, which is how a nullptr_t parameter gets through
    // without a branch of its own.
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            texts[i] = std::to_string(*number);
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            values[i] = text->c_str();
        }
    }
    // Parameters go as text and the server casts them to the columns' types.
    const Result result(pq.execParams(conn_, numbered(sql).c_str(), static_cast<int>(params.size()),
                                      nullptr, values.data(), nullptr, nullptr, 0));
    // libpq returns no result at all when it runs out of memory or cannot send the command. That
    // counts as a fatal error, and its message is then read from the connection.
    const ExecStatusType status = result ? pq.resultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreUnavailable(
            "the PostgreSQL store failed: " +
            trimmed(result ? pq.resultErrorMessage(result.get()) : pq.errorMessage(conn_)));
    }
    SqlResult out;
    const int rows = pq.ntuples(result.get()), columns = pq.nfields(result.get());
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        SqlRow row;
        row.cells.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // getvalue() gives an empty string for NULL as well, so this test is what keeps NULL
            // apart from an empty text.
            if (pq.getisnull(result.get(), r, c)) {
                row.cells.emplace_back();
            } else {
                row.cells.emplace_back(
                    std::string(pq.getvalue(result.get(), r, c),
                                static_cast<std::size_t>(pq.getlength(result.get(), r, c))));
            }
        }
        out.rows.push_back(std::move(row));
    }
    const char* changed = pq.cmdTuples(result.get());
    // The count comes as text: "3" after an UPDATE of three rows, empty for a command that has no
    // count, which becomes 0. A SELECT reports its row count here too, so changed tells of writes
    // only after a write.
    out.changed = (changed != nullptr && *changed != '\0') ? std::stoll(changed) : 0;
    return out;
}

// PQexec accepts several statements in one text, which PQexecParams refuses. The copy supplies the
// ending zero byte that a string_view need not have.
void PostgresConnection::script(std::string_view sql) {
    const Libpq& pq = libpq();
    const Result result(pq.exec(conn_, std::string(sql).c_str()));
    const ExecStatusType status = result ? pq.resultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreUnavailable(
            "the PostgreSQL store failed: " +
            trimmed(result ? pq.resultErrorMessage(result.get()) : pq.errorMessage(conn_)));
    }
}

void PostgresConnection::begin() {
    script("BEGIN");
}

void PostgresConnection::commit() {
    script("COMMIT");
}

// The outcome is dropped, since this runs while another error may be on its way out. After a
// failed COMMIT there may be no transaction left; the server then answers with a mere warning,
// which the notice processor swallows.
void PostgresConnection::rollback() noexcept {
    if (!healthy()) return;
    const Libpq& pq = libpq();
    pq.clear(pq.exec(conn_, "ROLLBACK"));
}

}  // namespace tournament
