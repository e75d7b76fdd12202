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
  ~MySingleton() override = default;

 private:
  MySingleton() = default;
};
