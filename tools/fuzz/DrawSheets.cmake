# Draws the game's sheets in its own build, configuring that build first if there is none:
#   cmake -D SOURCE=checkout -D BUILD=build -P DrawSheets.cmake
# Run from a build step, it cannot share that build's jobs, so it takes every core itself.
cmake_minimum_required(VERSION 3.24)
if(NOT EXISTS ${BUILD}/CMakeCache.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo COMMAND_ERROR_IS_FATAL ANY)
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target art-pictures --parallel ${cores}
    COMMAND_ERROR_IS_FATAL ANY)
