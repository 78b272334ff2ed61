# Read by ctest after the test binaries' tests are discovered. The window tests share one
# display, whose clipboard belongs to the last process that set it and empties when that process
# exits: tests that set the clipboard and read it back run one at a time, or one's exit empties
# the other's. A name that no test has any more is passed over.
set_tests_properties(ShareTest.SharedTextIsOnTheClipboard
                     SdlWindowBackendTest.ItsServicesWorkOnceTheWindowIsOpen
                     UrlOpenerTest.ALinkNoBrowserOpensIsLoggedAndLeftOnTheClipboard
                     PROPERTIES RESOURCE_LOCK display-clipboard)
