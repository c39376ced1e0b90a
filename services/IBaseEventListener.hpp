#pragma once

namespace qy {

// The mark every typed-event listener carries, so the event table can hold listeners of any
// event type.
class IBaseEventListener {
  public:
    virtual ~IBaseEventListener() = default;

  protected:
    IBaseEventListener() = default;
    IBaseEventListener(const IBaseEventListener&) = default;
    IBaseEventListener& operator=(const IBaseEventListener&) = default;
};

}  // namespace qy
