// MySingleton<T>: the one lazily built instance of a manager. The first GetInstance runs T's
// constructor (which may read a table or a save file); the runtime destroys it at exit.
#pragma once

template <typename T>
class MySingleton : public T {
 public:
  static T* GetInstance() {
    static MySingleton<T> instance;
    return &instance;
  }
  // Whether the first GetInstance has run (without running it).
  static bool IsBuilt() { return built_; }
  ~MySingleton() override = default;

 private:
  MySingleton() { built_ = true; }
  static inline bool built_ = false;
};
