/*
 * Rethrows the exception in flight to sort it by type, ours before std::exception, from which it
 * derives.
 */
#include "SysUtils.h"

#include <new>

Exception CurrentExceptionAsOurs()
{
    try {
        throw;
    } catch (const Exception& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Exception("Недостаточно памяти.");
    } catch (const std::exception& e) {
        return Exception(e.what());
    } catch (...) {
        return Exception("");
    }
}
