#pragma once
// The places where rules attach to a table dataset. Each is a list of
// functions run in the order they were added. A "before" function stops the
// operation by raising (EAbort for a stop the user already heard about); the
// "after" functions run once the operation is done. OnNewRecord runs when a
// row is inserted, after the link columns are filled, and sets its starting
// values. OnPostError sees a post the database refused and may turn it into
// something else (by raising); when none raises, the original error goes on.

#include <functional>
#include <vector>

class TTableDataset;
class ETraxoError;

using TDatasetHook = std::function<void(TTableDataset &aDataset)>;
using TDatasetHookList = std::vector<TDatasetHook>;
using TPostErrorHook = std::function<void(TTableDataset &aDataset, const ETraxoError &aError)>;

struct TDatasetHooks {
    TDatasetHookList BeforeInsert, AfterInsert;
    TDatasetHookList BeforeEdit, AfterEdit;
    TDatasetHookList BeforePost, AfterPost;
    TDatasetHookList BeforeCancel, AfterCancel;
    TDatasetHookList BeforeDelete, AfterDelete;
    TDatasetHookList OnNewRecord;
    std::vector<TPostErrorHook> OnPostError;
};
