# bench_shot_picture: one paint of the live shot picture at 600 x 600, ten shots, every panel on.
add_executable(bench_shot_picture ${CMAKE_CURRENT_LIST_DIR}/ShotPictureBench.cpp)
target_link_libraries(bench_shot_picture PRIVATE quor_displays benchmark::benchmark Qt6::Widgets)
