#pragma once

// For tests that empty the plug-in registry (TabrinExtension::unregisterAllForTesting): puts
// back the registry as the plug-in classes' own registrations left it before a test first
// emptied it, so the real plug-ins are there for the tests after it.
void restoreRegisteredExtensionsForTesting();
