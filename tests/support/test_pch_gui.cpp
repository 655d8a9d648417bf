// The precompiled headers of the window test programs are made for this file.
