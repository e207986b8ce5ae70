# timer_resource_entry(ENTRY NAME_VAR PATH_VAR): splits a resource entry "name=path".
function(timer_resource_entry entry name_var path_var)
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} name)
  math(EXPR start "${split} + 1")
  string(SUBSTRING "${entry}" ${start} -1 path)
  set(${name_var} "${name}" PARENT_SCOPE)
  set(${path_var} "${path}" PARENT_SCOPE)
endfunction()
