// Whether the calling thread has initialised the component runtime.
#pragma once

bool IsComInitializedOnThisThread();
