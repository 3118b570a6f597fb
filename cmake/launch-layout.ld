/* The views' compiled form and the resources' contents, in a section of their own after the rest of
   the read-only data: most of them are read only when their page first opens, and among the small
   constants that every launch reads, each would keep its neighbours mapped. Those that the launch
   reads come first (cmake/startup-order.txt). */
SECTIONS
{
    .rodata.views : { *(.rodata._ZN21QmlCacheGeneratedCode*) *(.rodata._ZL16qt_resource_data) }
}
INSERT AFTER .rodata;
