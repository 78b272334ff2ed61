#pragma once
// The native share sheet, taking a subject and a text. Sharing may end after share() returned (a
// browser's sheet answers later): a share sheet that can tell collects such outcomes in pump(),
// which the engine calls once a frame on the main thread.
// The desktop writes them to standard output; the recording stand-in keeps them.
#include <string>
#include <vector>

namespace engine {

class Share {
  public:
    virtual ~Share() = default;
    virtual void share(std::string subject, std::string text) = 0;
    virtual void pump() {}
};

class DesktopShare : public Share {
  public:
    void share(std::string subject, std::string text) override;
};

class RecordingShare : public Share {
  public:
    struct Shared {
        std::string subject;
        std::string text;
    };

    void share(std::string subject, std::string text) override;
    const std::vector<Shared>& shared() const { return shared_; }

  private:
    std::vector<Shared> shared_;
};

}  // namespace engine
