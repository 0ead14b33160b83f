# Empties the scratch world of one test program (ROOT) and makes its folders again.
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/home ${ROOT}/config ${ROOT}/data ${ROOT}/tmp)
