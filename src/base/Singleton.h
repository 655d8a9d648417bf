#pragma once
// The one way the system writes its process-wide services (logger, database
// connection, substance library, registry helper, version information).
//
//   class TLogging : public TSingleton<TLogging> {
//   public:
//       static constexpr const char *ClassName = "TLogging";
//       TLogging();            // public, but refuses to run outside CreateSingleton
//       ...
//   };
//
// The base-class constructor refuses construction that does not come from
// CreateSingleton, and a destroying operator delete refuses `delete` that does
// not come from DestroySingleton, leaving the instance intact. An instance that
// still exists at program end is released then.

#include "Exceptions.h"

#include <new>

template <class T> class TSingleton
{
public:
    static T &CreateSingleton()
    {
        if (FInstance)
            throw ETraxoError(
                QStringLiteral("Error: Object already created, use %1.GetSingleton.").arg(Name()));
        FConstructing = true;
        try {
            FInstance = new T();
        } catch (...) {
            FConstructing = false;
            throw;
        }
        FConstructing = false;
        ReleaseAtExit();
        return *FInstance;
    }

    static T &GetSingleton()
    {
        if (!FInstance)
            throw ETraxoError(
                QStringLiteral("Error: Object not created, use %1.CreateSingleton.").arg(Name()));
        return *FInstance;
    }

    // Frees the instance when there is one; nothing otherwise.
    static void DestroySingleton()
    {
        T *instance = FInstance;
        if (!instance)
            return;
        FInstance = nullptr;
        FDestroying = true;
        try {
            delete instance;
        } catch (...) {
            FDestroying = false;
            throw;
        }
        FDestroying = false;
    }

    static bool Created() { return FInstance != nullptr; }

    // Direct `delete` of the instance lands here before anything is destroyed.
    // Deallocation functions are noexcept unless declared otherwise; without
    // noexcept(false) the refusal would end the program instead of raising.
    void operator delete(TSingleton *aObject, std::destroying_delete_t) noexcept(false)
    {
        if (!FDestroying)
            throw ETraxoError(QStringLiteral("Error: Do not use %1.Destroy, this would destroy the singleton "
                                             "object, use %1.DestroySingleton !")
                                  .arg(Name()));
        T *object = static_cast<T *>(aObject);
        object->~T();
        ::operator delete(static_cast<void *>(object));
    }

    TSingleton(const TSingleton &) = delete;
    TSingleton &operator=(const TSingleton &) = delete;

protected:
    TSingleton()
    {
        if (!FConstructing)
            throw ETraxoError(
                QStringLiteral("Error: Do not use %1.Create, use %1.CreateSingleton.").arg(Name()));
    }
    ~TSingleton() = default;

private:
    static QString Name() { return QString::fromLatin1(T::ClassName); }

    static void ReleaseAtExit()
    {
        struct TReleaser {
            ~TReleaser()
            {
                try {
                    DestroySingleton();
                } catch (...) {
                    // Nothing can report a failure this late; the process is ending.
                }
            }
        };
        static TReleaser releaser;
    }

    static inline T *FInstance = nullptr;
    static inline bool FConstructing = false;
    static inline bool FDestroying = false;
};
